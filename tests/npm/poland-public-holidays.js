// Poland's public holidays by poland-public-holidays, one a line:
// YYYY-MM-DD, name.   node poland-public-holidays.js NPM_DIR FIRST_YEAR LAST_YEAR
'use strict';
process.env.TZ = 'UTC';
const path = require('path');
const { getHolidaysInYear } = require(path.join(process.argv[2], 'node_modules', 'poland-public-holidays'));
const lines = [];
for (let year = Number(process.argv[3]); year <= Number(process.argv[4]); ++year)
  for (const holiday of getHolidaysInYear(year)) lines.push(holiday.date.toISOString().slice(0, 10) + '\t' + holiday.name);
process.stdout.write(lines.join('\n') + '\n');

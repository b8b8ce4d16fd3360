// Germany's public holidays of the whole country by feiertagejs, one a line:
// YYYY-MM-DD, name.   node feiertagejs.js NPM_DIR FIRST_YEAR LAST_YEAR
'use strict';
process.env.TZ = 'UTC';
const path = require('path');
const feiertage = require(path.join(process.argv[2], 'node_modules', 'feiertagejs'));
const lines = [];
for (let year = Number(process.argv[3]); year <= Number(process.argv[4]); ++year)
  for (const holiday of feiertage.getHolidays(year, 'BUND')) lines.push(holiday.dateString + '\t' + holiday.name);
process.stdout.write(lines.join('\n') + '\n');

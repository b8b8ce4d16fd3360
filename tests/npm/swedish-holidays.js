// Sweden's public holidays (allmänna helgdagar) by swedish-holidays, one a
// line: YYYY-MM-DD, name.   node swedish-holidays.js NPM_DIR FIRST_YEAR LAST_YEAR
'use strict';
process.env.TZ = 'UTC';
const path = require('path');
const { getHolidays } = require(path.join(process.argv[2], 'node_modules', 'swedish-holidays'));
const lines = [];
for (let year = Number(process.argv[3]); year <= Number(process.argv[4]); ++year)
  for (const holiday of getHolidays(year))
    if (holiday.isPublicHoliday) lines.push(new Date(holiday.date).toISOString().slice(0, 10) + '\t' + holiday.name);
process.stdout.write(lines.join('\n') + '\n');

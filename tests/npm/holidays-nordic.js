// Denmark's or Norway's public holidays by holidays-nordic, which tells a
// day at a time, one a line: YYYY-MM-DD, name.
//   node holidays-nordic.js NPM_DIR FIRST_YEAR LAST_YEAR dk|no
'use strict';
process.env.TZ = 'UTC';
const path = require('path');
let isHoliday = require(path.join(process.argv[2], 'node_modules', 'holidays-nordic'));
if (typeof isHoliday !== 'function') isHoliday = isHoliday.default;
const country = process.argv[5];
const lines = [];
for (let year = Number(process.argv[3]); year <= Number(process.argv[4]); ++year)
  for (let day = new Date(Date.UTC(year, 0, 1)); day.getUTCFullYear() === year; day.setUTCDate(day.getUTCDate() + 1)) {
    const name = isHoliday(new Date(day), country);
    if (name) lines.push(day.toISOString().slice(0, 10) + '\t' + name);
  }
process.stdout.write(lines.join('\n') + '\n');

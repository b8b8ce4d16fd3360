// The Czech Republic's public holidays by czech-holidays, one a line:
// YYYY-MM-DD, name. The package gives dates alone, in the law's order: the
// names are those of its thirteen.
//   node czech-holidays.js NPM_DIR FIRST_YEAR LAST_YEAR
'use strict';
process.env.TZ = 'UTC';
const path = require('path');
const { CzechHolidays } = require(path.join(process.argv[2], 'node_modules', 'czech-holidays'));
const names = [
  "New Year's Day", 'Good Friday', 'Easter Monday', 'Labour Day', 'Liberation Day', 'Saints Cyril and Methodius Day',
  'Jan Hus Day', 'St. Wenceslas Day', 'Independent Czechoslovak State Day', 'Struggle for Freedom and Democracy Day',
  'Christmas Eve', 'Christmas Day', "St. Stephen's Day",
];
const two = (n) => String(n).padStart(2, '0');
const lines = [];
for (let year = Number(process.argv[3]); year <= Number(process.argv[4]); ++year) {
  const days = CzechHolidays(year);
  days.forEach((day, at) =>
    lines.push(`${year}-${two(day.m)}-${two(day.d)}\t${days.length === names.length ? names[at] : 'holiday'}`)
  );
}
process.stdout.write(lines.join('\n') + '\n');

// The US federal holidays by the npm package @18f/us-federal-holidays, one a
// line: YYYY-MM-DD, then the holiday's name; a holiday on a weekend gives
// its own day and the day off (Friday's or Monday's), each on a line; the
// day off of the New Year after LAST_YEAR too, where it falls on 31 December.
//   node 18f-us-federal-holidays.js NPM_DIR FIRST_YEAR LAST_YEAR
'use strict';
process.env.TZ = 'UTC';
const path = require('path');
const federal = require(path.resolve(process.argv[2], 'node_modules', '@18f', 'us-federal-holidays'));
const first = Number(process.argv[3]);
const last = Number(process.argv[4]);
const lines = new Set();
for (let year = first; year <= last + 1; ++year) {
  for (const shift of [false, true]) {
    const options = { shiftSaturdayHolidays: shift, shiftSundayHolidays: shift };
    for (const holiday of federal.allForYear(year, options))
      if (Number(holiday.dateString.slice(0, 4)) <= last) lines.add(`${holiday.dateString}\t${holiday.name}`);
  }
}
process.stdout.write([...lines].join('\n') + '\n');

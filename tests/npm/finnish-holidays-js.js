// Finland's holidays by finnish-holidays-js, those on a weekend too, one a
// line: YYYY-MM-DD, name.   node finnish-holidays-js.js NPM_DIR FIRST_YEAR LAST_YEAR
'use strict';
process.env.TZ = 'UTC';
const path = require('path');
const holidays = require(path.join(process.argv[2], 'node_modules', 'finnish-holidays-js'));
const two = (n) => String(n).padStart(2, '0');
const lines = [];
for (let year = Number(process.argv[3]); year <= Number(process.argv[4]); ++year)
  for (const day of holidays.year(year, true))
    lines.push(`${day.year}-${two(day.month)}-${two(day.day)}\t${day.description}`);
process.stdout.write(lines.join('\n') + '\n');

// Japan's national holidays and days off by @holiday-jp/holiday_jp (the
// Cabinet Office's list), one a line: YYYY-MM-DD, English name.
//   node holiday-jp-holiday_jp.js NPM_DIR FIRST_YEAR LAST_YEAR
'use strict';
const path = require('path');
const { holidays } = require(path.join(process.argv[2], 'node_modules', '@holiday-jp', 'holiday_jp'));
const first = Number(process.argv[3]);
const last = Number(process.argv[4]);
const lines = Object.keys(holidays)
  .filter((date) => Number(date.slice(0, 4)) >= first && Number(date.slice(0, 4)) <= last)
  .sort()
  .map((date) => date + '\t' + holidays[date].name_en);
process.stdout.write(lines.join('\n') + '\n');

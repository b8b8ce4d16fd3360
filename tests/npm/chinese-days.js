// China's days off by chinese-days: the statutory holidays and the days the
// State Council's yearly arrangement adds (not the weekends made work
// days), one a line: YYYY-MM-DD, English name.
//   node chinese-days.js NPM_DIR FIRST_YEAR LAST_YEAR
'use strict';
const path = require('path');
const { holidays } = require(path.join(process.argv[2], 'node_modules', 'chinese-days', 'dist', 'chinese-days.json'));
const first = Number(process.argv[3]);
const last = Number(process.argv[4]);
const lines = Object.keys(holidays)
  .filter((date) => Number(date.slice(0, 4)) >= first && Number(date.slice(0, 4)) <= last)
  .sort()
  .map((date) => date + '\t' + holidays[date].split(',')[0]);
process.stdout.write(lines.join('\n') + '\n');

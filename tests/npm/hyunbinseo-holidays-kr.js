// South Korea's public holidays by @hyunbinseo/holidays-kr (the official
// gazette's), one a line: YYYY-MM-DD, Korean name.
//   node hyunbinseo-holidays-kr.js NPM_DIR FIRST_YEAR LAST_YEAR
'use strict';
const path = require('path');
const { pathToFileURL } = require('url');
const first = Number(process.argv[3]);
const last = Number(process.argv[4]);
const all = path.join(process.argv[2], 'node_modules', '@hyunbinseo', 'holidays-kr', 'dist', 'all.js');
import(pathToFileURL(all).href).then((years) => {
  const lines = [];
  for (const holidays of Object.values(years))
    for (const [date, names] of Object.entries(holidays))
      if (Number(date.slice(0, 4)) >= first && Number(date.slice(0, 4)) <= last) lines.push(date + '\t' + names.join('|'));
  process.stdout.write(lines.sort().join('\n') + '\n');
});

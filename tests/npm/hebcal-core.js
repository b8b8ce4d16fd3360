// Israel's public holidays by @hebcal/core, one a line: YYYY-MM-DD, name: the
// festivals' days of rest as Israel keeps them (one day each, two of Rosh
// Hashana) and Independence Day, each dated by its first whole day.
//   node hebcal-core.js NPM_DIR FIRST_YEAR LAST_YEAR
'use strict';
process.env.TZ = 'UTC';
const path = require('path');
const { pathToFileURL } = require('url');
const index = path.join(process.argv[2], 'node_modules', '@hebcal', 'core', 'dist', 'esm', 'index.js');
// The package is an ES module alone.
import(pathToFileURL(index)).then(({ HebrewCalendar, flags }) => {
  const lines = [];
  for (let year = Number(process.argv[3]); year <= Number(process.argv[4]); ++year)
    for (const event of HebrewCalendar.calendar({ year, isHebrewYear: false, il: true, noMinorFast: true })) {
      const rest = event.getFlags() & flags.CHAG && !(event.getFlags() & flags.EREV);
      if (rest || event.getDesc() === "Yom HaAtzma'ut")
        lines.push(event.getDate().greg().toISOString().slice(0, 10) + '\t' + event.getDesc());
    }
  process.stdout.write(lines.join('\n') + '\n');
});

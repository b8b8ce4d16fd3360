// France's public holidays (jours fériés of the whole country, without
// Alsace-Moselle's) by @socialgouv/jours-feries, one a line: YYYY-MM-DD, name.
//   node socialgouv-jours-feries.js NPM_DIR FIRST_YEAR LAST_YEAR
'use strict';
process.env.TZ = 'UTC';
const path = require('path');
const joursFeries = require(path.join(process.argv[2], 'node_modules', '@socialgouv', 'jours-feries'));
const lines = [];
for (let year = Number(process.argv[3]); year <= Number(process.argv[4]); ++year)
  for (const [name, date] of Object.entries(joursFeries(year))) lines.push(date.toISOString().slice(0, 10) + '\t' + name);
process.stdout.write(lines.join('\n') + '\n');

// Every holiday the date-holidays library knows for the countries (CC) or
// regions (CC-RR) and years asked for, one a line: CC or CC-RR, YYYY-MM-DD,
// type, English name.
//   node library_holidays.js NPM_DIR CC,CC-RR,... FIRST_YEAR LAST_YEAR
'use strict';
const path = require('path');
const Holidays = require(path.join(process.argv[2], 'node_modules', 'date-holidays'));
const countries = process.argv[3].split(',');
const first = Number(process.argv[4]);
const last = Number(process.argv[5]);
const types = ['public', 'bank', 'school', 'optional', 'observance'];
const lines = [];
for (const country of countries) {
  const [code, region] = country.split('-');
  const options = { languages: ['en'], types };
  const library = region ? new Holidays(code, region, options) : new Holidays(code, options);
  for (let year = first; year <= last; ++year) {
    const holidays = library.getHolidays(year, 'en');
    for (const holiday of holidays) {
      // A substitute day belongs to the holiday it stands for, whether its name
      // says so or only its rule does ("substitutes 04-27 if sunday then ...").
      let name = holiday.name.replace(/ \(substitute day\)$/, '');
      const stands_for = /^substitutes (\d\d-\d\d) /.exec(holiday.rule || '');
      const own = stands_for && holidays.find((other) => other.rule === stands_for[1]);
      if (own) name = own.name;
      name = name.replace(/\u2019/g, "'");
      lines.push([country, holiday.date.slice(0, 10), holiday.type, name].join('\t'));
    }
  }
}
process.stdout.write(lines.join('\n') + '\n');

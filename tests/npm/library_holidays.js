// Every holiday the date-holidays library knows for the countries (CC) or
// regions (CC-RR) and years asked for, one a line: CC or CC-RR, YYYY-MM-DD,
// type, English name. CC-* stands for all the country's regions together:
// each holiday one of them adds to the country's list, once.
//   node library_holidays.js NPM_DIR CC,CC-RR,CC-*,... FIRST_YEAR LAST_YEAR
'use strict';
const path = require('path');
// date-chinese's CommonJS build takes astronomia's CommonJS data modules for
// the data itself, but astronomia 4.3 wraps each in a default export: unwrap.
const Module = require('module');
const load = Module._load;
Module._load = function (request, ...rest) {
  const loaded = load.call(this, request, ...rest);
  const wrapped = request.startsWith('astronomia/data/') && loaded && Object.keys(loaded).join() === 'default';
  return wrapped ? loaded.default : loaded;
};
const Holidays = require(path.join(process.argv[2], 'node_modules', 'date-holidays'));
const countries = process.argv[3].split(',');
const first = Number(process.argv[4]);
const last = Number(process.argv[5]);
const types = ['public', 'bank', 'school', 'optional', 'observance'];
const options = { languages: ['en'], types };
const lines = [];

// A substitute day belongs to the holiday it stands for, whether its name
// says so or only its rule does ("substitutes 04-27 if sunday then ...").
const rows = (library, year) => {
  const holidays = library.getHolidays(year, 'en');
  const stood_for = (holiday) => {
    const date = /^substitutes (\d\d-\d\d) /.exec(holiday.rule || '');
    const own = date && holidays.find((other) => other.rule === date[1]);
    return own ? own.name : holiday.name.replace(/ \(substitute day\)$/, '');
  };
  return holidays.map((holiday) =>
    [holiday.date.slice(0, 10), holiday.type, stood_for(holiday).replace(/\u2019/g, "'")].join('\t')
  );
};

for (const country of countries) {
  const [code, region] = country.split('-');
  if (region === '*') {
    const whole = new Holidays(code, options);
    const regions = Object.keys(whole.getStates(code) || {}).map((each) => new Holidays(code, each, options));
    for (let year = first; year <= last; ++year) {
      const seen = new Set(rows(whole, year));
      for (const library of regions)
        for (const row of rows(library, year))
          if (!seen.has(row)) {
            seen.add(row);
            lines.push(country + '\t' + row);
          }
    }
    continue;
  }
  const library = region ? new Holidays(code, region, options) : new Holidays(code, options);
  for (let year = first; year <= last; ++year) for (const row of rows(library, year)) lines.push(country + '\t' + row);
}
process.stdout.write(lines.join('\n') + '\n');

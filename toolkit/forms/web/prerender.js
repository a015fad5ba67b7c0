#!/usr/bin/node
// Writes a page with its form in it, as the program first shows it, so that
// the browser draws the form before the module has come: the program's own
// start-up is run once here, its script and module as shipped, over jsdom's
// DOM, and the forms that it shows are written into the page. The program
// adopts those elements when it runs (WebControls.adopt). Until then they
// wait: each form busy and its controls disabled, which the program undoes
// as it shows the form (WebForm.js, forms_show). Positions and faces, which
// the program sets on the elements' style, go to the style sheet (the page's
// policy allows no style attribute), as rules of the elements' ids.
//
//   prerender.js SHELL.html STYLE.css SCRIPT.js MODULE.wasm OUT.html OUT.css
'use strict';

const fs = require('fs');
const path = require('path');
const util = require('util');
const { JSDOM } = require('jsdom');

// A desktop's viewport, where the form keeps its designed place; the program
// moves it, once it runs, in a smaller one.
const VIEWPORT = { width: 1280, height: 720 };
const WAIT_MS = 20000;

function fail(message) {
  console.error('prerender.js: ' + message);
  process.exit(1);
}

// The page's window, with what the program's start-up asks of a browser
// that jsdom lacks: the module fetched from the disk, TextDecoder, and the
// viewport's size.
function browserFor(shell, module) {
  const bytes = fs.readFileSync(module);
  return new JSDOM(shell, {
    url: 'http://localhost/' + path.basename(module).replace(/\.wasm$/, '.html'),
    runScripts: 'outside-only',
    beforeParse(window) {
      window.fetch = () => Promise.resolve({
        ok: true,
        status: 200,
        arrayBuffer: () => Promise.resolve(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length)),
      });
      delete window.WebAssembly.instantiateStreaming;
      window.TextDecoder = util.TextDecoder;
      for (const [name, value] of [['clientWidth', VIEWPORT.width], ['clientHeight', VIEWPORT.height]]) {
        Object.defineProperty(window.HTMLHtmlElement.prototype, name, { get: () => value });
      }
    },
  });
}

// Resolves once the program has shown a form and its start-up is over.
function shown(window) {
  const started = Date.now();
  return new Promise((resolve, reject) => {
    const look = () => {
      if (window.document.querySelector('.form:not([hidden])')) {
        window.setTimeout(resolve, 0);
      } else if (Date.now() - started > WAIT_MS) {
        reject(new Error('the program showed no form within ' + WAIT_MS + ' ms'));
      } else {
        setTimeout(look, 10);
      }
    };
    look();
  });
}

// The rule of an element's style, by its id (or :root), one declaration a
// line as the style sheet has them; the element keeps no style attribute.
function ruleOf(element) {
  const selector = element === element.ownerDocument.documentElement ? ':root' : '#' + element.id;
  if (!/^(:root|#[A-Za-z][\w-]*)$/.test(selector)) {
    fail('a styled element without a plain id: <' + element.tagName.toLowerCase() + ' id="' + element.id + '">');
  }
  const lines = [];
  for (let i = 0; i < element.style.length; ++i) {
    const name = element.style[i];
    lines.push('    ' + name + ': ' + element.style.getPropertyValue(name) + ';');
  }
  element.removeAttribute('style');
  return selector + ' {\n' + lines.join('\n') + '\n}\n';
}

// The forms as shown, waiting for the program, and the rules of their style.
function takeForms(document) {
  const forms = [...document.querySelectorAll('body > .form')];
  if (forms.length === 0) {
    fail('the program showed no form');
  }
  const styled = [document.documentElement];
  for (const form of forms) {
    styled.push(form, ...form.querySelectorAll('[style]'));
    form.setAttribute('aria-busy', 'true');
    form.querySelectorAll('button, input').forEach((control) => control.setAttribute('disabled', ''));
  }
  const rules = styled.filter((element) => element.hasAttribute('style')).map(ruleOf);
  return { markup: forms.map((form) => form.outerHTML), rules };
}

// The shell with the forms last in its body.
function pageWith(shell, markup) {
  const page = new JSDOM(shell);
  for (const form of markup) {
    page.window.document.body.insertAdjacentHTML('beforeend', form + '\n');
  }
  return page.serialize() + '\n';
}

async function main() {
  const [shellFile, styleFile, script, module, outHtml, outCss] = process.argv.slice(2);
  if (!outCss) {
    fail('usage: prerender.js SHELL.html STYLE.css SCRIPT.js MODULE.wasm OUT.html OUT.css');
  }
  const shell = fs.readFileSync(shellFile, 'utf8');
  const browser = browserFor(shell, module);
  browser.window.eval(fs.readFileSync(script, 'utf8'));
  await shown(browser.window);
  const { markup, rules } = takeForms(browser.window.document);
  browser.window.close();
  fs.writeFileSync(outHtml, pageWith(shell, markup));
  fs.writeFileSync(outCss, fs.readFileSync(styleFile, 'utf8') +
                   '\n/* The forms as the program first shows them (prerender.js). */\n' + rules.join('\n'));
}

main().then(() => process.exit(0), (error) => fail(error.stack || String(error)));

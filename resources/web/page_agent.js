// Runs in every page of a web view, out of the page's own reach, and reports to it through the console.
'use strict';

globalThis.velora = (() => {
  const kControls = 'a[href], button, input:not([type=hidden]), select, textarea, [onclick], [role=button]';
  // Time for a navigation that an input has caused to reach the web view ahead of the report on that input.
  const kReportDelayMs = 30;
  // A page that is not on the screen draws no frames.
  const kFramePatienceMs = 250;

  const tell = report => console.debug('velora-agent:' + JSON.stringify(report));
  const simplified = text => (text || '').replace(/\s+/g, ' ').trim();
  const isButton = element => ['submit', 'button', 'reset'].includes(element.type);

  addEventListener('click', event => {
    const link = event.target.closest?.('a[href]');
    if (link && event.isTrusted) {
      tell({link: link.href});
    }
  }, true);

  // The form's data come without the button that sent them.
  let submitter = null;
  addEventListener('submit', event => {
    submitter = event.submitter;
    setTimeout(() => submitter = null);
  }, true);

  // Unlike "submit", this also comes when a script sends the form.
  addEventListener('formdata', event => {
    const isPost = (event.target.getAttribute('method') || '').toLowerCase() === 'post';
    const fields = new URLSearchParams(event.formData);
    if (submitter?.name && !fields.getAll(submitter.name).includes(submitter.value)) {
      fields.append(submitter.name, submitter.value);
    }
    tell({body: isPost ? fields.toString() : ''});
  }, true);

  function describeControl(element) {
    const box = element.getClientRects()[0];
    const names = [
      element.innerText, isButton(element) ? element.value : '', element.placeholder, element.name, element.id,
      element.getAttribute('aria-label'), ...Array.from(element.labels || [], label => label.innerText)
    ];
    return {names: names.map(simplified), x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2)};
  }

  function fieldText(field) {
    if (['checkbox', 'radio'].includes(field.type)) {
      return '';
    }
    return (field.type === 'password' ? '•'.repeat(field.value.length) : field.value) || field.placeholder;
  }

  function describePage() {
    const controls = [...document.querySelectorAll(kControls)].filter(element => element.getClientRects().length);
    const lines = (document.body?.innerText || '').split('\n');
    const fields = controls.filter(element => element.matches('input, textarea')).map(fieldText);
    return {texts: [...lines, ...fields].map(simplified).filter(Boolean), controls: controls.map(describeControl)};
  }

  let inputs = 0;
  let asked = false;
  let timer;

  function reportSoon() {
    clearTimeout(timer);
    timer = setTimeout(() => {
      tell({...describePage(), inputs, asked});
      inputs = 0;
      asked = false;
    }, kReportDelayMs);
  }

  // The page takes no input until it has been drawn.
  async function reportWhenDrawn() {
    await new Promise(drawn => {
      requestAnimationFrame(() => requestAnimationFrame(drawn));
      setTimeout(drawn, kFramePatienceMs);
    });
    asked = true;
    reportSoon();
  }

  function noteInput() {
    inputs += 1;
    reportSoon();
  }

  const changes = new MutationObserver(reportSoon);

  return {
    mirror() {
      addEventListener('pointerup', noteInput, true);
      addEventListener('keyup', noteInput, true);
      addEventListener('scroll', reportSoon, true);
      changes.observe(document, {subtree: true, childList: true, characterData: true});
      reportWhenDrawn();
    },
    scrollBy(left, top) {
      window.scrollBy({left, top, behavior: 'instant'});
      reportWhenDrawn();
    },
  };
})();

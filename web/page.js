// The viewer: the file goes into the module's memory file system under its
// own name, and everything shown is what the module's calls answer.
import createSchiffli from './schiffli.mjs';

const $ = (id) => document.getElementById(id);
const FOLDER = '/work';
// render's own width, where a canvas is not laid out yet.
const DEFAULT_WIDTH = 1200;
// What a design or a needle file converts to.
const CONVERSIONS = {
  design: [['t15', 'T15'], ['pat', 'PAT'], ['dst', 'DST'], ['csv', 'CSV'], ['json', 'JSON']],
  needles: [['json', 'JSON'], ['npf', 'NPF'], ['psr', 'PSR']],
};
const OP = { paint: 0, stroke: 1, circles: 2, squares: 3, rectangle: 4, text: 5 };

let mod = null;
const state = {
  file: '', kind: '', total: 0, count: 0,
  picture: null, playing: 0, machineFiles: [],
};
const view = { zoom: 1, x: 0, y: 0 };

function say(text, failed = false) {
  const status = $('status');
  status.textContent = text;
  status.classList.toggle('failed', failed);
}

function rgba(numbers, i) {
  return `rgba(${numbers[i]},${numbers[i + 1]},${numbers[i + 2]},${numbers[i + 3] / 255})`;
}

// Plays the recorded calls back; the transform is already set.
function playBack(ctx, numbers, texts, width, height) {
  const shapes = (i, drawOne) => {
    const fill = numbers[i + 3] > 0, outline = numbers[i + 8] > 0;
    const size = numbers[i + 9], n = numbers[i + 10];
    ctx.beginPath();
    for (let k = 0; k < n; ++k) drawOne(numbers[i + 11 + 2 * k], numbers[i + 12 + 2 * k], size);
    paintShape(ctx, numbers, i, fill, outline);
    return i + 11 + 2 * n;
  };
  let i = 0;
  while (i < numbers.length) {
    switch (numbers[i++]) {
      case OP.paint:
        ctx.fillStyle = rgba(numbers, i);
        ctx.fillRect(0, 0, width, height);
        i += 4;
        break;
      case OP.stroke: {
        ctx.strokeStyle = rgba(numbers, i);
        ctx.lineWidth = numbers[i + 4];
        ctx.setLineDash(numbers[i + 5] > 0 ? [numbers[i + 5], numbers[i + 6]] : []);
        const n = numbers[i + 7];
        let p = i + 8;
        ctx.beginPath();
        for (let k = 0; k < n; ++k, p += 3) {
          if (numbers[p + 2]) ctx.moveTo(numbers[p], numbers[p + 1]);
          else ctx.lineTo(numbers[p], numbers[p + 1]);
        }
        ctx.stroke();
        i = p;
        break;
      }
      case OP.circles:
        i = shapes(i, (x, y, r) => { ctx.moveTo(x + r, y); ctx.arc(x, y, r, 0, 2 * Math.PI); });
        break;
      case OP.squares:
        i = shapes(i, (x, y, h) => ctx.rect(x - h, y - h, 2 * h, 2 * h));
        break;
      case OP.rectangle:
        ctx.beginPath();
        ctx.rect(numbers[i + 9], numbers[i + 10], numbers[i + 11], numbers[i + 12]);
        paintShape(ctx, numbers, i, numbers[i + 3] > 0, numbers[i + 8] > 0);
        i += 13;
        break;
      case OP.text:
        ctx.fillStyle = rgba(numbers, i + 3);
        ctx.font = `${numbers[i + 2]}px sans-serif`;
        ctx.fillText(texts[numbers[i + 7]], numbers[i], numbers[i + 1]);
        i += 8;
        break;
      default:
        throw new Error('picture record out of step');
    }
  }
}

function paintShape(ctx, numbers, i, fill, outline) {
  if (fill) {
    ctx.fillStyle = rgba(numbers, i);
    ctx.fill();
  }
  if (outline) {
    ctx.strokeStyle = rgba(numbers, i + 4);
    ctx.lineWidth = numbers[i + 8];
    ctx.setLineDash([]);
    ctx.stroke();
  }
}

function paint(canvas, picture, zoom = 1, x = 0, y = 0) {
  if (canvas.width !== picture.width || canvas.height !== picture.height) {
    canvas.width = picture.width;
    canvas.height = picture.height;
  }
  const ctx = canvas.getContext('2d');
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.fillStyle = '#fff';
  ctx.fillRect(0, 0, canvas.width, canvas.height);
  ctx.lineCap = 'round';
  ctx.lineJoin = 'round';
  ctx.setTransform(zoom, 0, 0, zoom, x, y);
  playBack(ctx, picture.numbers, picture.texts, picture.width, picture.height);
}

// The picture as wide as the canvas shows it, in the screen's own pixels, so
// that it is sharp on any screen; within the widths render takes.
function pictureWidth(canvas) {
  const shown = canvas.clientWidth * (window.devicePixelRatio || 1);
  return shown > 0 ? Math.min(8000, Math.max(100, Math.round(shown))) : DEFAULT_WIDTH;
}

// Draws the first count needle points, or the whole design.
function drawDesign(count) {
  const width = pictureWidth($('picture'));
  const answer = JSON.parse(mod.drawOpenDesign(width, count >= state.total ? -1 : count));
  if (!answer.ok) {
    state.picture = null;
    return answer.error;
  }
  state.picture = { ...answer, numbers: mod.pictureNumbers().slice() };
  showPicture();
  return '';
}

function showPicture() {
  if (state.picture) paint($('picture'), state.picture, view.zoom, view.x, view.y);
}

function zoomAt(factor, px, py) {
  const zoom = Math.min(64, Math.max(1, view.zoom * factor));
  const k = zoom / view.zoom;
  view.x = px - (px - view.x) * k;
  view.y = py - (py - view.y) * k;
  view.zoom = zoom;
  keepInView();
  showPicture();
}

function keepInView() {
  if (!state.picture) return;
  const { width, height } = state.picture;
  view.x = Math.min(0, Math.max(width * (1 - view.zoom), view.x));
  view.y = Math.min(0, Math.max(height * (1 - view.zoom), view.y));
}

function fit() {
  Object.assign(view, { zoom: 1, x: 0, y: 0 });
  showPicture();
}

// Canvas pixels under a pointer or touch.
function canvasPoint(canvas, clientX, clientY) {
  const box = canvas.getBoundingClientRect();
  return [(clientX - box.left) * canvas.width / box.width,
    (clientY - box.top) * canvas.height / box.height];
}

function wirePanZoom() {
  const canvas = $('picture');
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    zoomAt(e.deltaY < 0 ? 1.25 : 0.8, ...canvasPoint(canvas, e.clientX, e.clientY));
  }, { passive: false });
  const pointers = new Map();
  let pinch = 0;
  canvas.addEventListener('pointerdown', (e) => {
    canvas.setPointerCapture(e.pointerId);
    pointers.set(e.pointerId, canvasPoint(canvas, e.clientX, e.clientY));
  });
  canvas.addEventListener('pointermove', (e) => {
    if (!pointers.has(e.pointerId)) return;
    const [x, y] = canvasPoint(canvas, e.clientX, e.clientY);
    const [px, py] = pointers.get(e.pointerId);
    pointers.set(e.pointerId, [x, y]);
    if (pointers.size === 2) {
      const [a, b] = [...pointers.values()];
      const span = Math.hypot(a[0] - b[0], a[1] - b[1]);
      if (pinch) zoomAt(span / pinch, (a[0] + b[0]) / 2, (a[1] + b[1]) / 2);
      pinch = span;
      return;
    }
    view.x += x - px;
    view.y += y - py;
    keepInView();
    showPicture();
  });
  const up = (e) => { pointers.delete(e.pointerId); pinch = 0; };
  canvas.addEventListener('pointerup', up);
  canvas.addEventListener('pointercancel', up);
  canvas.addEventListener('keydown', (e) => {
    const step = 40;
    const moves = { ArrowLeft: [step, 0], ArrowRight: [-step, 0], ArrowUp: [0, step], ArrowDown: [0, -step] };
    const centre = [canvas.width / 2, canvas.height / 2];
    if (moves[e.key]) {
      view.x += moves[e.key][0];
      view.y += moves[e.key][1];
      keepInView();
      showPicture();
    } else if (e.key === '+' || e.key === '=') zoomAt(1.25, ...centre);
    else if (e.key === '-') zoomAt(0.8, ...centre);
    else if (e.key === '0') fit();
    else return;
    e.preventDefault();
  });
  $('zoom-in').onclick = () => zoomAt(1.25, canvas.width / 2, canvas.height / 2);
  $('zoom-out').onclick = () => zoomAt(0.8, canvas.width / 2, canvas.height / 2);
  $('zoom-fit').onclick = fit;
  // A new width is a new picture: drawn again at it, fitted.
  let shownWidth = 0;
  new ResizeObserver(() => {
    const width = pictureWidth(canvas);
    if (state.kind !== 'design' || !state.picture || width === shownWidth) return;
    shownWidth = width;
    Object.assign(view, { zoom: 1, x: 0, y: 0 });
    stitchOut(state.count);
  }).observe(canvas);
}

function stitchOut(count) {
  state.count = Math.max(0, Math.min(state.total, count));
  $('stitch-out').value = String(state.count);
  const error = drawDesign(state.count);
  const at = JSON.parse(mod.stitchOutAt(state.count));
  let text = `${at.needlePoints} of ${at.of} needle points, ${at.time} on the machine` +
    `, ${at.stops} stops, ${at.holes} holes`;
  if (at.last) {
    text += `; at stitch ${at.last.stitch}: ${at.last.kind}, colour ${at.last.color},` +
      ` at (${at.last.x}, ${at.last.y})`;
  }
  $('stitch-out-state').textContent = error ? `${text} (${error})` : text;
}

function play() {
  if (state.playing) {
    stopPlaying();
    return;
  }
  if (state.count >= state.total) stitchOut(0);
  $('play').textContent = 'Pause';
  // Said once it stops, not at every frame.
  $('stitch-out-state').setAttribute('aria-live', 'off');
  const perFrame = Math.max(1, Math.round(state.total / 300));
  const frame = () => {
    if (!state.playing) return;
    stitchOut(state.count + perFrame);
    if (state.count >= state.total) stopPlaying();
    else state.playing = requestAnimationFrame(frame);
  };
  state.playing = requestAnimationFrame(frame);
}

function stopPlaying() {
  cancelAnimationFrame(state.playing);
  state.playing = 0;
  $('play').textContent = 'Play';
  $('stitch-out-state').setAttribute('aria-live', 'polite');
}

function element(tag, text, attributes = {}) {
  const e = document.createElement(tag);
  if (text !== undefined) e.textContent = text;
  Object.assign(e, attributes);
  return e;
}

// The figures of info: one row per value, nested objects in their own rows.
function showFigures(info) {
  const table = element('table');
  table.append(element('caption', `What ${info.file} holds`));
  const addRows = (prefix, value) => {
    for (const [key, v] of Object.entries(value)) {
      const name = prefix ? `${prefix} ${key}` : key;
      if (Array.isArray(v) && v.length && v.every((e) => e && typeof e === 'object')) {
        v.forEach((e, i) => addRows(`${name} ${i + 1}`, e));
        continue;
      }
      if (v && typeof v === 'object' && !Array.isArray(v)) {
        addRows(name, v);
        continue;
      }
      const row = element('tr');
      row.append(element('th', name, { scope: 'row' }),
        element('td', Array.isArray(v) ? JSON.stringify(v) : String(v)));
      table.append(row);
    }
  };
  addRows('', info);
  $('figures').replaceChildren(table);
  $('info-json').textContent = JSON.stringify(info, null, 2);
}

function findingItem(f, onClick) {
  const item = element('li');
  const label = f.line;
  if (onClick) item.append(element('button', label, { type: 'button', onclick: onClick }));
  else item.textContent = label;
  return item;
}

function showCheck() {
  const answer = JSON.parse(mod.checkOpenFile());
  if (!answer.ok) {
    $('check-summary').textContent = answer.error;
    $('findings').replaceChildren();
    return;
  }
  $('check-summary').textContent = answer.summary;
  $('findings').replaceChildren(...answer.findings.map((f) => findingItem(f, () => showFinding(f))));
}

// The finding's stitch: the stitch-out drawn up to it, where the format has
// records to count; its offset and text otherwise.
function showFinding(f) {
  const place = JSON.parse(mod.findingPlace(f.offset));
  if (place.ok && state.kind === 'design') {
    stopPlaying();
    stitchOut(place.count);
    $('stitch-out-state').textContent += ` (byte ${f.offset}, stitch ${place.stitch}: ${f.message})`;
  } else {
    $('stitch-out-state').textContent = `byte ${f.offset}: ${f.message}`;
  }
  $('picture').focus();
}

function showSettings() {
  const rows = JSON.parse(mod.settingsInEffect()).map((s) => {
    const row = element('tr');
    row.append(element('th', `${s.key}=${s.value}`, { scope: 'row' }),
      element('td', `${s.meaning} (${s.unit}; ${s.range}; default ${s.default}; acts on ${s.acts})`));
    return row;
  });
  $('settings-table').tBodies[0].replaceChildren(...rows);
}

// Only a name of this folder: the page never writes outside it.
function safeName(name) {
  const base = String(name).split(/[\\/]/).pop();
  return base && base !== '.' && base !== '..' ? base : 'file';
}

function clearFolder() {
  for (const name of mod.FS.readdir(FOLDER)) {
    const path = `${FOLDER}/${name}`;
    if (mod.FS.isFile(mod.FS.stat(path).mode) && !state.machineFiles.includes(name)) mod.FS.unlink(path);
  }
}

function openBytes(name, bytes) {
  const file = safeName(name);
  if (!mod) {
    say(`${file}: the page is still loading; open it again in a moment`, true);
    return;
  }
  stopPlaying();
  try {
    clearFolder();
    mod.FS.writeFile(`${FOLDER}/${file}`, bytes);
    state.file = file;
    readOpenFile();
  } catch (error) {
    // Such as no memory left for a file too large: said, and the page goes on.
    $('opened').hidden = true;
    say(`schiffli: ${file}: ${error}`, true);
  }
}

function readOpenFile() {
  const answer = JSON.parse(mod.openFile(state.file, $('settings').value));
  $('convert-warnings').replaceChildren(...answer.warnings.map((w) => element('li', `warning: ${w}`)));
  $('convert-result').textContent = '';
  if (!answer.ok) {
    say(`schiffli: ${answer.error}`, true);
    $('opened').hidden = true;
    return;
  }
  state.kind = answer.kind;
  state.picture = null;
  $('opened').hidden = false;
  showFigures(answer.info);
  showCheck();
  const design = answer.kind === 'design';
  for (const id of ['picture-section', 'settings-section', 'split-long-label']) $(id).hidden = !design;
  $('convert-format').replaceChildren(...CONVERSIONS[answer.kind].map(([value, name]) => element('option', name, { value })));
  if (design) {
    state.total = answer.info.needlePoints.total;
    $('stitch-out').max = String(state.total);
    fit();
    stitchOut(state.total);
    showSettings();
  }
  say(`${state.file}: ${design ? `${answer.info.stitches.total} stitches` : `${answer.info.patterns.length} patterns`}`);
}

async function openFromUrl(address) {
  // A file beside the page only: a name or a path of this site.
  const url = new URL(address, location.href);
  if (url.origin !== location.origin) {
    say(`schiffli: ${address}: only files beside the page are opened`, true);
    return;
  }
  let response;
  try {
    response = await fetch(url);
  } catch (error) {
    say(`schiffli: ${address}: ${error.message}`, true);
    return;
  }
  if (!response.ok) {
    say(`schiffli: ${address}: ${response.status} ${response.statusText}`, true);
    return;
  }
  openBytes(decodeURIComponent(url.pathname), new Uint8Array(await response.arrayBuffer()));
}

async function openPicked(file) {
  if (file) openBytes(file.name, new Uint8Array(await file.arrayBuffer()));
}

function wireOpening() {
  $('file').onchange = async (e) => {
    await openPicked(e.target.files[0]);
    e.target.value = ''; // so that the same file opens again
  };
  const drop = document.body;
  drop.addEventListener('dragover', (e) => { e.preventDefault(); $('drop').classList.add('over'); });
  drop.addEventListener('dragleave', () => $('drop').classList.remove('over'));
  drop.addEventListener('drop', (e) => {
    e.preventDefault();
    $('drop').classList.remove('over');
    openPicked(e.dataTransfer.files[0]);
  });
}

function download(name, bytes) {
  const link = element('a', `Download ${name}`, {
    href: URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' })),
    download: name,
    id: 'download',
  });
  $('convert-result').replaceChildren(link);
  return link;
}

function convert() {
  const extension = $('convert-format').value;
  const stem = state.file.replace(/\.[^.]*$/, '');
  let output = `${stem}.${extension}`;
  if (output === state.file) output = `${stem}-converted.${extension}`;
  const answer = JSON.parse(mod.convertOpenFile(output, $('settings').value, $('split-long').checked));
  $('convert-warnings').replaceChildren(...answer.warnings.map((w) => element('li', `warning: ${w}`)));
  if (!answer.ok) {
    $('convert-result').textContent = `schiffli: ${answer.error}`;
    return;
  }
  const path = `${FOLDER}/${output}`;
  const bytes = mod.FS.readFile(path);
  mod.FS.unlink(path);
  download(output, bytes);
}

async function loadMachineFile(input, name) {
  const file = input.files[0];
  if (!file) return '';
  const saved = `machine-${name}-${safeName(file.name)}`;
  mod.FS.writeFile(`${FOLDER}/${saved}`, new Uint8Array(await file.arrayBuffer()));
  state.machineFiles.push(saved);
  return saved;
}

async function chooseMachine() {
  let profile = await loadMachineFile($('machine-file'), 'profile');
  if (!profile && $('machine-profile').value) {
    const name = $('machine-profile').value;
    const response = await fetch(`machines/${name}`);
    profile = `machine-profile-${name}`;
    mod.FS.writeFile(`${FOLDER}/${profile}`, new Uint8Array(await response.arrayBuffer()));
    state.machineFiles.push(profile);
  }
  let needles = await loadMachineFile($('needle-file'), 'needles');
  if (needles) needles += `:${$('needle-index').value || 1}`;
  const answer = JSON.parse(mod.chooseMachine(profile, needles, $('repeat').value.trim()));
  if (!answer.ok) {
    $('machine-state').textContent = `schiffli: ${answer.error}`;
    return;
  }
  $('machine-state').textContent =
    `${answer.profile.name || 'Default machine'}: ${answer.workingNeedles} working needles (${answer.workingFrom})`;
  if (state.kind !== 'design') return;
  const fitAnswer = JSON.parse(mod.fitOpenDesign());
  const findings = fitAnswer.ok ? fitAnswer.findings : [{ line: `schiffli: ${fitAnswer.error}` }];
  $('fit-summary').textContent = fitAnswer.ok ? fitAnswer.summary : '';
  $('fit-findings').replaceChildren(...findings.map((f) => findingItem(f)));
  const fabric = JSON.parse(mod.drawFabricPreview(pictureWidth($('fabric'))));
  if (fabric.ok) paint($('fabric'), { ...fabric, numbers: mod.pictureNumbers().slice() });
  if (state.kind === 'design') stitchOut(state.count);
}

async function listMachines() {
  const response = await fetch('machines/list.json');
  if (!response.ok) return;
  for (const name of await response.json()) $('machine-profile').append(element('option', name, { value: name }));
}

function wireControls() {
  $('stitch-out').oninput = (e) => { stopPlaying(); stitchOut(Number(e.target.value)); };
  $('play').onclick = play;
  for (const button of document.querySelectorAll('[data-step]')) {
    const [what, direction] = button.dataset.step.split(':');
    button.onclick = () => {
      stopPlaying();
      stitchOut(mod.stepStitchOut(state.count, what, Number(direction)));
    };
  }
  $('apply-settings').onclick = () => {
    // Settings that do not read leave the open file as it is.
    const checked = JSON.parse(mod.checkSettings($('settings').value));
    if (checked.ok) readOpenFile();
    else say(`schiffli: ${checked.error}`, true);
  };
  $('convert').onclick = convert;
  $('apply-machine').onclick = chooseMachine;
}

async function start() {
  wireOpening();
  try {
    mod = await createSchiffli();
  } catch (error) {
    say(`The page cannot run here: ${error}`, true);
    return;
  }
  mod.FS.mkdir(FOLDER);
  mod.FS.chdir(FOLDER);
  wirePanZoom();
  wireControls();
  listMachines();
  say('Ready: open a file.');
  // For the budgets' measure: open a file beside the page and wait for it.
  window.schiffliOpen = openFromUrl;
  document.body.dataset.ready = 'true';
  const asked = new URLSearchParams(location.search).get('file');
  if (asked) await openFromUrl(asked);
}

start();

// The speed box's list, as the desktop's: it always lists every speed the
// core offers, in its order, whatever the box holds; picking one sets the
// box's text. It opens from its arrow (mouse, finger or pen) and from the
// keyboard (Alt+↓ or F4 in the box); ↑/↓ move, Return picks, Esc closes.
const speedList = (() => {
  const list = element("div");
  list.id = "speed-list";
  list.setAttribute("role", "listbox");
  list.style.display = "none";
  win.appendChild(list); // over the window's controls, in window pixels
  let box = null, current = -1;
  const items = () => [...list.children];
  const isOpen = () => list.style.display !== "none";
  function mark(i) {
    current = i;
    items().forEach((e, k) => e.classList.toggle("current", k === i));
  }
  function open(field) {
    box = field;
    const h = field.offsetHeight;
    // Below the box, or above it where the window ends first.
    const below = field.offsetTop + h + list.childElementCount * h <= H;
    Object.assign(list.style, { left: field.offsetLeft + "px", width: field.offsetWidth + "px",
                                fontSize: field.style.fontSize, display: "" });
    list.style.top = (below ? field.offsetTop + h : field.offsetTop - list.offsetHeight) + "px";
    mark(items().findIndex(e => e.textContent === field.value));
    field.focus();
  }
  function close() { list.style.display = "none"; }
  function pick(i) {
    if (i >= 0) {
      box.value = items()[i].textContent;
      box.dispatchEvent(new Event("input")); // as typed: the core hears of it
    }
    close();
    box.focus();
  }
  function add(text) {
    const item = element("div");
    item.setAttribute("role", "option");
    item.textContent = text;
    item.addEventListener("pointerdown", e => { e.preventDefault(); e.stopPropagation(); pick(items().indexOf(item)); });
    item.addEventListener("pointerenter", () => mark(items().indexOf(item)));
    list.appendChild(item);
  }
  // A press anywhere else closes the list, and does what it does.
  document.addEventListener("pointerdown", e => { if (isOpen() && !list.contains(e.target)) close(); }, true);
  // The keys the core's rule leaves to the focused control (input.js): in a
  // speed box Alt+↓ or F4 open the list; while it is open the core leaves it
  // every key, and the list uses them all, typing none into the box.
  const fields = new Set();
  function keys(field) { fields.add(field); }
  function key(e) {
    const n = list.childElementCount;
    let handled = true;
    if (!isOpen()) {
      if (fields.has(e.target) && ((e.altKey && (e.key === "ArrowDown" || e.key === "ArrowUp")) || e.key === "F4"))
        open(e.target);
      else handled = false;
    } else if (e.key === "ArrowDown") mark(Math.min(n - 1, current + 1));
    else if (e.key === "ArrowUp") mark(Math.max(0, current - 1));
    else if (e.key === "Enter") pick(current);
    else if (e.key === "Escape" || e.key === "F4" || (e.altKey && e.key === "ArrowUp")) close();
    else if (e.key !== "Tab") { /* nothing else while open */ }
    else { close(); handled = false; }
    if (handled) e.preventDefault();
  }
  return { open, pick, add, keys, key, isOpen };
})();

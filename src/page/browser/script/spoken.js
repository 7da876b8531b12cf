// What a screen reader is told, as the C++ says it: each control's role and
// name, the panel's text alternative, and the sentences for the class in a
// polite live region, unnamed, so that a screen reader says the sentence
// alone. None of it is drawn. The window is an application to a screen
// reader: the lesson's own keys (H, L, P) reach it, not the reader's
// browsing keys.
win.setAttribute("role", "application");
const spokenRegion = document.getElementById("spoken");
const panelText = document.getElementById("panel-text");
// A frame and the panel are named groups; every other control names its
// own element, the one that takes the focus.
ll.setName = (h, name) => {
  const n = nodes[h];
  if (n.el.classList.contains("frame")) {
    n.el.setAttribute("role", "group");
    n.el.setAttribute("aria-label", name);
  } else if (n.el.classList.contains("panel")) {
    // A group, not a picture: the value boxes inside it are controls of their own.
    n.el.setAttribute("role", "group");
    n.el.setAttribute("aria-label", name);
    n.el.setAttribute("aria-describedby", panelText.id);
  } else if (n.actor) {
    n.actor.setAttribute("aria-label", name);
  }
};
// The same words said again are news too: they are set a little apart.
ll.speak = sentence => {
  spokenRegion.textContent = spokenRegion.textContent === sentence ? sentence + "\u200b" : sentence;
};
// The panel's text, as the C++ gives it when the page shows the lesson.
ll.setPanelText = text => { if (panelText.textContent !== text) panelText.textContent = text; };
// The focus shows on every control once it is moved with Tab; a pointer
// puts the designed look back.
document.addEventListener("keydown", e => { if (e.key === "Tab") win.classList.add("tabbed"); }, true);
document.addEventListener("pointerdown", () => win.classList.remove("tabbed"), true);

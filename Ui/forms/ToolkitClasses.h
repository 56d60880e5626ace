#pragma once

// Registers the toolkit's streamable classes: the property tables of TComponent, TControl,
// TGraphicControl, TWinControl, TForm, TTimer, TCustomPanel, TPanel, TCustomListBox, TListBox,
// TLabel, TTrackBar, TSpinEdit and TCheckBox, and the classes a form description may create:
// TTimer, TPanel, TListBox, TLabel, TTrackBar, TSpinEdit and TCheckBox.
// Programs call it once at start-up, before reading any form description; calling it again
// does nothing.
void RegisterToolkitClasses();
// Removes what RegisterToolkitClasses registered (tables of classes built on the toolkit's
// must be unregistered first; they keep their base tables alive until then).
void UnregisterToolkitClasses();

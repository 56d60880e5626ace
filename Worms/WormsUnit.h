#pragma once

// The library's start-up and shut-down. InitializeWormsUnit registers the toolkit's classes
// (when they are not yet), then the library's streamable controls with their property tables,
// so that form descriptions naming them can be read and written. FinalizeWormsUnit removes
// them again. Each runs once per process: a second call does nothing, and neither runs again
// after FinalizeWormsUnit.
void InitializeWormsUnit();
void FinalizeWormsUnit();

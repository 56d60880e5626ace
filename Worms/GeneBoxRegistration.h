#pragma once

// The gene box's published properties and its entry in the class registry. The library's unit
// initialization leaves the gene box out; a program whose form descriptions hold gene boxes
// calls RegisterGeneBox once (it registers the toolkit's classes first when they are not yet)
// and UnregisterGeneBox before the toolkit's classes go. A second RegisterGeneBox does nothing.
void RegisterGeneBox();
void UnregisterGeneBox();

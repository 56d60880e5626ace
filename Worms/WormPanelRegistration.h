#pragma once

// The worm panel's published properties and its entry in the class registry, so that form
// descriptions can hold panels. The toolkit's tables must be registered first.
void RegisterWormPanel();
void UnregisterWormPanel();

#pragma once

#include "Ui/CustomPanel.h"

// The panel that form descriptions place: a TCustomPanel with the panel's properties published.
class TPanel : public TCustomPanel {
public:
    using TCustomPanel::TCustomPanel;
};

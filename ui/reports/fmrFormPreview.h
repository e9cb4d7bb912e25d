#pragma once
// The compact preview some entry screens use for their small reports: page width, no zoom
// controls, and the window keeps its own size.
#include "ui/reports/fvdFormPreview2002.h"

class TfmrFormPreview : public TfvdFormPreview2002 {
    Q_OBJECT
public:
    TfmrFormPreview(const TDocumentoRelatorio& doc, std::function<TDocumentoRelatorio(const QString&)> regenera = {},
                    QWidget* dono = nullptr);
};

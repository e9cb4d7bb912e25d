#pragma once
// UI tests of the herd helpers: the shared UI set-up plus the farm settings, put back after.
#include "core/herd/GranjaRebanho.h"
#include "../ApoioUI.h"

class TTesteRebanhoUI : public TTesteUI {
protected:
    void SetUp() override {
        TTesteUI::SetUp();
        m_granja = ContextoGranja;
        ContextoGranja = TGlobaisGranja();
    }
    void TearDown() override {
        ContextoGranja = m_granja;
        TTesteUI::TearDown();
    }

private:
    TGlobaisGranja m_granja;
};

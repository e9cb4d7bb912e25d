#pragma once
// Puts the application object back as the test found it, however the test ends (a failed
// ASSERT returns early, an exception unwinds). Declare it before anything the test changes.
#include "core/app/vdAplicacao.h"

class TRestauraAplicacao {
public:
    TRestauraAplicacao() : m_guardada(vdAplicacao) {}
    ~TRestauraAplicacao() { vdAplicacao = m_guardada; }
    TRestauraAplicacao(const TRestauraAplicacao&) = delete;
    TRestauraAplicacao& operator=(const TRestauraAplicacao&) = delete;

private:
    TvdAplicacao m_guardada;
};

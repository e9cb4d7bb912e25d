#pragma once
// The herd management screen driven as a user drives it: a phase, a tree item, a row of its
// list, then a button; the entry form that opens is handed to the test while the screen waits.
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "events/hub/TfmrManejo.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdTreeView.h"
#include "support/JanelaAberta.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace ManejoTeste {

inline void Processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The screen on the phase and tree item, every period shown.
inline std::unique_ptr<TfmrManejo> Abre(int fase, int item) {
    auto f = std::make_unique<TfmrManejo>();
    f->show();
    Processa();
    f->PressionaFase(f->BotaoFase(fase));
    f->PressionaPeriodo(f->btTodos);
    f->ListEsq->SelecionaItem(item);
    Processa();
    return f;
}

// Puts the list on the row whose column holds the value; false when no row does.
inline bool Posiciona(TfmrManejo& f, TvdDBGrid* grade, const QString& coluna, int valor) {
    TvdQuery& q = *f.qyDados;
    const int c = q.IndiceCampo(coluna);
    for (int i = 0; c >= 0 && i < q.RecordCount(); ++i)
        if (q.Valor(i, c).toInt() == valor) {
            grade->setCurrentIndex(grade->model()->index(i, 0));
            q.MoveTo(i);
            return true;
        }
    return false;
}

// Incluir, Alterar or Excluir by the mode letter.
inline TvdBitBtn* Botao(TfmrManejo& f, QChar modo) {
    return modo == QLatin1Char('I') ? f.spIncluir : modo == QLatin1Char('A') ? f.spEditar : f.spExcluir;
}

// Clicks the button and, once a form of class T shows, hands it to `usa`; the form is closed
// afterwards when `usa` left it open. False when no such form showed.
template <typename T>
bool AoAbrir(TvdBitBtn* botao, const std::function<void(T&)>& usa) {
    return AoMostrar<T>([botao] { botao->click(); }, usa);
}

}  // namespace ManejoTeste

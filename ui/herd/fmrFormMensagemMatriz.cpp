/*
 * Adds a second text and a two-way choice to the base message form and runs it as one blocking
 * question. PerguntaMatrizSemLeitoes builds the form, completes its text, runs it and copies out
 * both the button and the chosen item before the form is destroyed. While that call lasts, g_atual
 * points to the form.
 */
#include "ui/herd/fmrFormMensagemMatriz.h"

#include "core/text/MensagensMr.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <memory>

namespace {
TfmrFormMensagemMatriz* g_atual = nullptr;
}

TfmrFormMensagemMatriz::TfmrFormMensagemMatriz(QWidget* parent) : TfvdFormMensagem2002(parent) {
    setObjectName(QStringLiteral("fmrFormMensagemMatriz"));
    resize(421, 267);
    lbMensagem->setText(msg_aMatrizVazia1);
    // The form itself becomes the parent when the base has no Panel2, so the new controls have an
    // owner either way.
    lbMensagem4 = new TvdLabel(Panel2 ? Panel2 : static_cast<QWidget*>(this));
    lbMensagem4->setObjectName(QStringLiteral("lbMensagem4"));
    lbMensagem4->setGeometry(60, 40, 326, 16);
    lbMensagem4->setWordWrap(true);
    lbMensagem4->setText(msg_aMatrizVazia4);
    rgOpcao = new TvdRadioGroup(Panel2 ? Panel2 : static_cast<QWidget*>(this));
    rgOpcao->setObjectName(QStringLiteral("rgOpcao"));
    rgOpcao->setGeometry(60, 95, 326, 57);
    rgOpcao->SetItems({msg_aMatrizVazia5, msg_aMatrizVazia6});
    rgOpcao->SetItemIndex(0);
    setTabOrder(rgOpcao, btSim);
}

// The base sets up the buttons first; called last, it could replace the captions set here.
void TfmrFormMensagemMatriz::ConfiguraTipoMensagem() {
    TfvdFormMensagem2002::ConfiguraTipoMensagem();
    // The hot keys are read from stSim/stNao after this, so they become Alt+O and Alt+A.
    const QString confirmar = Traduz(QStringLiteral("C&onfirmar")), cancelar = Traduz(QStringLiteral("C&ancelar"));
    btSim->setText(confirmar);
    stSim->setText(confirmar);
    btNao->setText(cancelar);
    stNao->setText(cancelar);
}

TfmrFormMensagemMatriz* FormMensagemMatrizAtual() { return g_atual; }

int PerguntaMatrizSemLeitoes(const QString& identificacao, int& opcao, bool mostraCancelar) {
    auto form = std::make_unique<TfmrFormMensagemMatriz>();
    g_atual = form.get();
    // Declared after `form`, so it is destroyed first: g_atual is null again before the form goes,
    // also when exec() throws.
    struct Limpa {
        ~Limpa() { g_atual = nullptr; }
    } limpa;
    QString texto = form->lbMensagem->text();
    const int p = texto.indexOf(QStringLiteral("%p"));
    // Only the first marker is replaced, by position, so a "%p" inside the identification stays as
    // typed.
    if (p >= 0) texto.replace(p, 2, identificacao);
    form->DefineMensagem(texto);
    form->btNao->setVisible(mostraCancelar);
    form->DefineTipoMensagem(TvdMsgType::vdmtConfirm);
    form->DefineTitulo(msg_TituloConfirme);
    const int resultado = form->exec();
    // Filled in whatever button was used, so callers must look at the return value before acting
    // on it.
    opcao = form->rgOpcao->ItemIndex();
    switch (resultado) {
    case TfvdFormMensagem2002::mrYes: return 6;
    case TfvdFormMensagem2002::mrNo: return 7;
    case TfvdFormMensagem2002::mrCancel: return 2;
    default: return -1;
    }
}

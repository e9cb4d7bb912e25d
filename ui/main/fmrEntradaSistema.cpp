/*
 * Builds a dialog of buttons and turns a click into a TOpcaoEntradaSistema value. Every button
 * leads to Escolhe, which stores the option and then closes the dialog, so the caller runs it
 * first and reads Opcao afterwards. Closing the window without a button leaves the starting value,
 * Cancelar, so it reads the same as pressing that button.
 */
#include "ui/main/fmrEntradaSistema.h"

#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char* const kEstilo =
    "QDialog { background:#F0EBE8; } "
    "QLabel#lbTitulo { color:white; background:#405F4B; font:bold 15px Arial; padding:8px; } "
    "QPushButton { font:13px Arial; padding:10px 14px; text-align:left; background:white; border:1px solid #D2D2D2; } "
    "QPushButton:hover { border-color:#2A4BEE; } "
    "QLineEdit { font:13px Arial; padding:4px; border:1px solid #D2D2D2; background:white; }";

QLabel* titulo(const QString& texto, QWidget* dono) {
    auto* l = new QLabel(texto, dono);
    // This name ties the label to the #lbTitulo rule in kEstilo. The label's own sheet below
    // overrides just the background; the font, text colour and padding still come from that rule.
    l->setObjectName(QStringLiteral("lbTitulo"));
    // The strip colour of the suite: $005F4B40 read as BGR.
    l->setStyleSheet(QStringLiteral("background:#404B5F;"));
    return l;
}
}  // namespace

TfmrEntradaSistema::TfmrEntradaSistema(QWidget* dono) : QDialog(dono) {
    setObjectName(QStringLiteral("fmrEntradaSistema"));
    setWindowTitle(QStringLiteral("O que você deseja fazer?"));
    setStyleSheet(QString::fromLatin1(kEstilo));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 12);
    raiz->addWidget(titulo(QStringLiteral("O que você deseja fazer?"), this));
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(16, 8, 16, 0);
    corpo->setSpacing(8);
    // The option is captured by value because the click arrives after the constructor has ended,
    // when a reference to the parameter would no longer be valid. Buttons appear in the order of
    // these calls.
    const auto botao = [&](const QString& texto, const char* nome, TOpcaoEntradaSistema opcao) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        connect(b, &QPushButton::clicked, this, [this, opcao] { Escolhe(opcao); });
        corpo->addWidget(b);
        return b;
    };
    btDemonstracao = botao(QStringLiteral("Entrar na Granja Demonstração"), "btDemonstracao", TOpcaoEntradaSistema::Demonstracao);
    btNovaGranja = botao(QStringLiteral("Iniciar minha própria granja"), "btNovaGranja", TOpcaoEntradaSistema::NovaGranja);
    btRestaurar = botao(QStringLiteral("Restaurar cópia de segurança"), "btRestaurar", TOpcaoEntradaSistema::RestaurarCopia);
    raiz->addLayout(corpo);
    auto* rodape = new QHBoxLayout;
    rodape->setContentsMargins(16, 8, 16, 0);
    rodape->addStretch();
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    connect(btCancelar, &QPushButton::clicked, this, [this] { Escolhe(TOpcaoEntradaSistema::Cancelar); });
    rodape->addWidget(btCancelar);
    raiz->addLayout(rodape);
    setMinimumWidth(360);
}

// The result code agrees with the option: rejected for Cancelar, accepted for the others, so a
// caller may test either one.
void TfmrEntradaSistema::Escolhe(TOpcaoEntradaSistema opcao) {
    m_opcao = opcao;
    if (opcao == TOpcaoEntradaSistema::Cancelar) reject();
    else accept();
}

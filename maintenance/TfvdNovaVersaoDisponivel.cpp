/*
 * Builds a modal dialog that shows two version strings under each other, a check box and two
 * buttons, and ends with Sim or Cancelar according to the button pressed. All of it happens in the
 * constructor: the widgets are created first, with their texts taken by number from MsgNovaVersao,
 * and are then placed in nested layouts. Nothing here reacts to cbBuscarAuto; its state is left
 * for the caller to read.
 */
#include "maintenance/TfvdNovaVersaoDisponivel.h"

#include "core/app/vdAplicacao.h"
#include "maintenance/MetodosVersaoSite.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfvdNovaVersaoDisponivel::TfvdNovaVersaoDisponivel(const QString& versaoPrograma, const QString& versaoSite, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("fvdNovaVersaoDisponivel"));
    setWindowTitle(MsgNovaVersao(1));
    setModal(true);

    // The dialog is the parent and so owns each label; the object name repeats the member's name,
    // so a style sheet or findChild can reach it.
    const auto rotulo = [this](const char* nome, const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    Image2 = rotulo("Image2", {});
    imgLogoVandorel = rotulo("imgLogoVandorel", {});
    lbMSG2 = rotulo("lbMSG2", MsgNovaVersao(2));
    QFont titulo = lbMSG2->font();
    titulo.setBold(true);
    titulo.setPointSizeF(titulo.pointSizeF() * 1.4);
    lbMSG2->setFont(titulo);
    QString texto = MsgNovaVersao(3);
    // Only the first %P is replaced, and a text without it is shown unchanged.
    const qsizetype marca = texto.indexOf(QLatin1String("%P"));
    if (marca >= 0) texto.replace(marca, 2, vdAplicacao.GetNomeSistema());
    lbTexto = rotulo("lbTexto", texto);
    lbTexto->setWordWrap(true);
    lbMSG4 = rotulo("lbMSG4", MsgNovaVersao(4));
    lbMSG5 = rotulo("lbMSG5", MsgNovaVersao(5));
    lbVersao = rotulo("lbVersao", versaoPrograma);
    lbVersaoSite = rotulo("lbVersaoSite", versaoSite);
    cbBuscarAuto = new QCheckBox(MsgNovaVersao(6), this);
    cbBuscarAuto->setObjectName(QStringLiteral("cbBuscarAuto"));
    btAtualizarAgora = new QPushButton(MsgNovaVersao(7), this);
    btAtualizarAgora->setObjectName(QStringLiteral("btAtualizarAgora"));
    btAtualizarAgora->setDefault(true);
    btLembrarMaisTarde = new QPushButton(MsgNovaVersao(8), this);
    btLembrarMaisTarde->setObjectName(QStringLiteral("btLembrarMaisTarde"));
    connect(btAtualizarAgora, &QPushButton::clicked, this, [this] { done(Sim); });
    connect(btLembrarMaisTarde, &QPushButton::clicked, this, [this] { done(Cancelar); });

    auto* versoes = new QGridLayout;
    versoes->addWidget(lbMSG4, 0, 0);
    versoes->addWidget(lbVersao, 0, 1);
    versoes->addWidget(lbMSG5, 1, 0);
    versoes->addWidget(lbVersaoSite, 1, 1);
    // The empty third column takes the spare width, which keeps the version numbers close to their
    // captions.
    versoes->setColumnStretch(2, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cbBuscarAuto);
    botoes->addStretch();
    botoes->addWidget(btAtualizarAgora);
    botoes->addWidget(btLembrarMaisTarde);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(imgLogoVandorel);
    principal->addWidget(lbMSG2);
    principal->addWidget(lbTexto);
    principal->addLayout(versoes);
    principal->addWidget(Image2);
    principal->addLayout(botoes);
    setMinimumWidth(460);
}

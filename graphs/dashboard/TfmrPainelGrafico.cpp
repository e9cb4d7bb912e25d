/*
 * Builds the small dialogs in which the user picks the index a dashboard chart shows. A shared
 * base makes the window, sized to its list, and one radio group; the derived classes pass it their
 * object name and labels. The position of a label is the answer the dashboard reads back, so the
 * order of a list is part of its meaning.
 */
#include "graphs/dashboard/TfmrPainelGrafico.h"

#include "core/text/Traduz.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"

TfmrPainelGraficoBase::TfmrPainelGraficoBase(const QString& nome, const QStringList& itens, QWidget* parent)
    : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(nome);
    setWindowTitle(QStringLiteral("Gráfico"));
    // Each option takes 22 pixels and the frame 30: four options give a group of 118, eight give
    // 206. The window height follows from it, so a longer list needs no other change here.
    const int altura = 30 + 22 * int(itens.size());
    setFixedSize(300, AlturaFaixa + altura + 70);
    rgGrafico1 = new TvdRadioGroup(vdPanel1);
    rgGrafico1->setObjectName(QStringLiteral("rgGrafico1"));
    rgGrafico1->SetCaption(QStringLiteral(" Mostrar no gráfico: "));
    rgGrafico1->SetItems(itens);
    rgGrafico1->SetItemIndex(0);
    rgGrafico1->setGeometry(12, AlturaFaixa + 8, 276, altura);
}

TfvdPainelGraficoReprod::TfvdPainelGraficoReprod(QWidget* parent)
    : TfmrPainelGraficoBase(QStringLiteral("fvdPainelGraficoReprod"),
                            {QStringLiteral("Repetição de Cio"), QStringLiteral("Aborto"), QStringLiteral("Taxa de Parição"),
                             QStringLiteral("Parto/Fêmea/Ano")},
                            parent) {}

TfmrPainelGrafico::TfmrPainelGrafico(QWidget* parent)
    : TfmrPainelGraficoBase(QStringLiteral("fmrPainelGrafico"),
                            {QStringLiteral("Nascidos Vivos"), QStringLiteral("Peso Nascimento"), QStringLiteral("Desmamados"),
                             QStringLiteral("Peso Desmamados"), QStringLiteral("Idade Desmamados"), QStringLiteral("GPD"),
                             QStringLiteral("Mortalidade"), QStringLiteral("Desmamados/Fêmea/Ano")},
                            parent) {}

void TfmrPainelGrafico::FormShow() {
    TfmrPainelGraficoBase::FormShow();
    // Only the words go through the translation; the spaces and the colon are put around the
    // result.
    rgGrafico1->SetCaption(QStringLiteral(" ") + Traduz(QStringLiteral("Mostrar no gráfico")) + QStringLiteral(": "));
}

TfmrPainelGraficoFase::TfmrPainelGraficoFase(QWidget* parent)
    : TfmrPainelGraficoBase(QStringLiteral("fmrPainelGraficoFase"),
                            {QStringLiteral("Idade Saída"), QStringLiteral("Peso Saída"), QStringLiteral("Mortalidade"), QStringLiteral("GPD"),
                             QStringLiteral("Conv. Alimentar"), QStringLiteral("Causa de Morte")},
                            parent) {}

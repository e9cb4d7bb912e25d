/*
 * Prints the pending herd and feed-mill items of a period. The kinds offered depend on the farm's
 * settings, so they are read from the database when the dialog is built and again when it prints.
 * The chosen text is then matched back to a selector number for the query, and the chosen order
 * picks both the sorting and the template.
 */
#include "finance/TfmrFiltroRelPendenciaFinanceira.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/text/Traduz.h"
#include "data/feedmill/FabricaRacao.h"
#include "finance/PendenciasFinanceiras.h"
#include "reportengine/Relatorio.h"
#include "reportengine/base/RelatorioBase.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"

namespace {
constexpr int kLargura = 470;

QString termoTerminado() {
    // The farm's own word for the finished stage, or "Terminado" when none is set.
    return ContextoGranja.TermoTerminado().isEmpty() ? QStringLiteral("Terminado") : ContextoGranja.TermoTerminado();
}
}  // namespace

TfmrFiltroRelPendenciaFinanceira::TfmrFiltroRelPendenciaFinanceira(QWidget* dono, TvdConnection* conexao)
    : TfvdFormFiltroRelBase2002(dono, conexao) {
    setObjectName(QStringLiteral("fmrFiltroRelPendenciaFinanceira"));
    setWindowTitle(QStringLiteral("Pendência Financeira"));
    stOperacaoTela->setText(windowTitle());
    QWidget* painel = vdPanel1 ? vdPanel1 : this;
    dtInicial = CriaControle<TvdDate>(painel, "dtInicial", 100);
    CriaRotulo(painel, "stPeriodo", QStringLiteral("&Período"), dtInicial, 16, 42, 110, 130);
    dtFinal = CriaControle<TvdDate>(painel, "dtFinal", 100);
    dtFinal->move(260, 42);
    auto* a = new TvdLabel(QStringLiteral("a"), painel);
    a->setObjectName(QStringLiteral("lbA"));
    a->setGeometry(240, 44, 16, 17);
    dtInicial->SetData(QDate::currentDate().addDays(-30));
    dtFinal->SetData(QDate::currentDate());

    rgOrdenar = new TvdRadioGroup(painel);
    rgOrdenar->setObjectName(QStringLiteral("rgOrdenar"));
    rgOrdenar->SetCaption(QStringLiteral(" Selecione como deseja ordenar as informações "));
    rgOrdenar->SetItems({QStringLiteral("Data"), QStringLiteral("Tipo de pendência")});
    rgOrdenar->SetColumns(2);
    // Opens on the order by kind of pending item, not by date.
    rgOrdenar->SetItemIndex(1);
    rgOrdenar->setGeometry(12, 74, kLargura - 24, 48);

    rgTipo = new TvdRadioGroup(painel);
    rgTipo->setObjectName(QStringLiteral("rgTipo"));
    rgTipo->SetCaption(QStringLiteral(" Selecione o tipo de pendência que você deseja visualizar "));
    rgTipo->SetColumns(2);
    rgTipo->setGeometry(12, 128, kLargura - 24, 150);

    resize(kLargura, 330);
    if (QWidget* faixa = findChild<QWidget*>(QStringLiteral("shpCinzaEscurro"))) faixa->resize(kLargura, 30);
    btVisualizar->move(kLargura - 290, 290);
    btImprimir->move(kLargura - 195, 290);
    btCancelar->move(kLargura - 100, 290);
    // Comes last because it fills rgTipo, which has to exist by then.
    CarregaTipos();
}

void TfmrFiltroRelPendenciaFinanceira::CarregaTipos() {
    TGranjaPendencias g = LeGranjaPendencias(Base().Conexao(), vdAplicacao.GetEmpresa());
    QStringList itens;
    // These arguments must stay the same as in ExecutaRelatorio, which rebuilds the list and finds
    // the choice by its translated text.
    for (const QString& t : TiposRelPendencia(g, Traduz(QStringLiteral("Matriz")), termoTerminado())) itens << Traduz(t);
    rgTipo->SetItems(itens);
    rgTipo->SetItemIndex(0);
}

void TfmrFiltroRelPendenciaFinanceira::ExecutaRelatorio() {
    TfvdFormFiltroRelBase2002::ExecutaRelatorio();
    TCursorEspera espera;
    TGranjaPendencias g = LeGranjaPendencias(Base().Conexao(), vdAplicacao.GetEmpresa());
    // each text compared translated, as the list shows it
    const QString escolhido = rgTipo->Items().value(rgTipo->ItemIndex());
    // Stays 0 when no text matches, for instance if the farm's settings changed after the dialog
    // was built.
    int seletor = 0;
    for (const QString& t : TiposRelPendencia(g, Traduz(QStringLiteral("Matriz")), termoTerminado()))
        if (Traduz(t) == escolhido) seletor = SeletorRelPendencia(t, g, Traduz(QStringLiteral("Matriz")), termoTerminado());
    // One flag feeds both the query and the template, so the rows arrive in the order the template
    // expects.
    const bool porData = rgOrdenar->ItemIndex() == 0;
    // The finance screen passes the id of its selected tree item as the first argument; this
    // dialog has no tree and passes a fixed id.
    const bool fabrica = UsaPendenciasFabrica(17, vdAplicacao.GetSistema(), TfmrFabricaRacao::Firebird());
    const auto dados = ConsultaRelPendencias(Base().Conexao(), seletor, fabrica, dtInicial->GetData(), dtFinal->GetData(), porData);
    const QString periodo = TRelatorioBase::MontaTextoPeriodo(dtInicial->GetData(), dtFinal->GetData());
    // The period text is captured by value, so the callback does not read the date controls again.
    // A template without a "Periodo" component prints without the text.
    Base().ImprimeDataSet(dados, ModeloRelPendencias(porData), [periodo](TRelatorio& r) {
        if (TComponenteModelo* c = r.Modelo().Componente(QStringLiteral("Periodo"))) c->texto = periodo;
    });
}

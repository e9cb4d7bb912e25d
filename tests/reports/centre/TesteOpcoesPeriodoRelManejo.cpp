// The period lists of the report centre as a farm with and without production batches opens it,
// the general report's page by its type and its template, and the maternity room warning.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "reports/centre/DesempenhoRelManejo.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include "JanelaRelManejoTeste.h"

namespace {

struct CasoBandas {
    const char* nome;
    const char* diasBanda;
    QStringList periodos;    // every period list
    int indicePeriodo;       // the performance pages' lists
    int indiceGeral;         // "Mirel - Geral"'s list
    QStringList mapa;        // the covering map's groupings
    int indiceMapa;
};
void PrintTo(const CasoBandas& c, std::ostream* os) { *os << c.nome; }

const QStringList kPeriodos{QStringLiteral("Semana"), QStringLiteral("Mês"), QStringLiteral("Trimestre"), QStringLiteral("Semestre"),
                            QStringLiteral("Ano")};

class OpcoesMirelGeral : public TJanelaRelManejoTeste {
protected:
    static void clica(TvdRadioGroup* r, int i) {
        r->Botoes().at(i)->click();
        ProcessaJanelaRelManejo();
    }
    TfmrRelManejo& escolhe(QAbstractButton* TfmrRelManejo::*fase, int item) {
        TfmrRelManejo& f = janela ? *janela : abre(1100, 760);
        (f.*fase)->click();
        f.SelecionaItem(item);
        ProcessaJanelaRelManejo();
        EXPECT_EQ(f.ItemID(), item);
        return f;
    }
};

class OpcoesPeriodoRelManejo : public OpcoesMirelGeral, public ::testing::WithParamInterface<CasoBandas> {};

TEST_P(OpcoesPeriodoRelManejo, ListasDePeriodoEMapaDeCoberturas) {
    const CasoBandas& c = GetParam();
    ContextoGranja.nuDiasBanda = QLatin1String(c.diasBanda);
    ContextoGranja.daBaseBanda = QDate(2025, 1, 6);
    TfmrRelManejo& f = abre(1100, 760);
    for (TvdRadioGroup* r : {f.rgPeriodoDesempenho, f.rgPeriodoDesempFase, f.rgPeriodoMirelGeral}) {
        ASSERT_NE(r, nullptr);
        SCOPED_TRACE(r->objectName().toStdString());
        EXPECT_EQ(r->Items(), c.periodos);
        EXPECT_EQ(r->ItemIndex(), r == f.rgPeriodoMirelGeral ? c.indiceGeral : c.indicePeriodo);
    }
    EXPECT_EQ(f.rgGrupoDesempenho->Items(), (QStringList{QStringLiteral("Raça"), QStringLiteral("Ciclo"), QStringLiteral("IA/Monta Natural")}));
    EXPECT_EQ(f.rgGrupoDesempenho->ItemIndex(), 0);
    auto* mapa = f.vdPageControl1->findChild<TvdRadioGroup*>(QStringLiteral("rgAgrupamentoMapaCob"));
    ASSERT_NE(mapa, nullptr);
    EXPECT_EQ(mapa->Items(), c.mapa);
    EXPECT_EQ(mapa->ItemIndex(), c.indiceMapa);
    // the production cost's periods have no batch
    auto* custo = f.vdPageControl1->findChild<TvdComboBox*>(QStringLiteral("cbVisaoPeriodo"));
    ASSERT_NE(custo, nullptr);
    QStringList visao;
    for (int i = 0; i < custo->count(); ++i) visao << custo->itemText(i);
    EXPECT_EQ(visao, (QStringList{QStringLiteral("Mês"), QStringLiteral("Trimestre"), QStringLiteral("Semestre")}));
    EXPECT_EQ(custo->currentIndex(), 0);

    // what the performance launcher passes on: the list's item + 10 as the grouping
    escolhe(&TfmrRelManejo::btReproducao, 13);
    clica(f.rgTipoRelatorioDesempRep, 2);
    const TFiltrosRelManejo v = f.LeFiltros();
    EXPECT_EQ(CodigoAgrupamentoDesempenho(v.tipoRelatorio, v.grupoDesempenho, v.periodoDesempenho), 10 + c.indicePeriodo);
    EXPECT_EQ(v.textoPeriodoDesempenho, c.periodos.at(c.indicePeriodo));
}

INSTANTIATE_TEST_SUITE_P(
    Granjas, OpcoesPeriodoRelManejo,
    ::testing::Values(CasoBandas{"SemBandas", "0", kPeriodos, 0, -1,
                                 {QStringLiteral("Por Semana"), QStringLiteral("Por Grupo de Cobertura")}, 0},
                      CasoBandas{"BandasDe21Dias", "21", QStringList(kPeriodos) << QStringLiteral("Banda (21 dias)"), 5, 5,
                                 {QStringLiteral("Por Semana"), QStringLiteral("Por Grupo de Cobertura"), QStringLiteral("Por Banda (21 dias)")},
                                 2}),
    [](const auto& i) { return std::string(i.param.nome); });

// "Geral": the lot option and the legend, no period; "Por período": the index configuration and
// the period list, which starts on "Mês" when nothing was chosen; the choice stays on the way back.
TEST_F(OpcoesMirelGeral, TelaPeloTipo) {
    ContextoGranja.nuDiasBanda = QStringLiteral("0");
    TfmrRelManejo& f = escolhe(&TfmrRelManejo::btGeral, 73);
    auto* config = f.vdPageControl1->currentWidget()->findChild<QLabel*>(QStringLiteral("lbConfigRelGeral"));
    ASSERT_NE(config, nullptr);
    clica(f.rgTipoMirelGeral, 0);
    EXPECT_FALSE(f.rgPeriodoMirelGeral->isEnabled());
    EXPECT_EQ(f.rgPeriodoMirelGeral->ItemIndex(), -1);
    EXPECT_TRUE(f.cbMirelGeralLegenda->isVisible());
    EXPECT_TRUE(f.rgOpcaoMirelGeral->isVisible()) << "a full-cycle farm has lot phases";
    EXPECT_FALSE(config->isVisible());
    auto* colunas = f.vdPageControl1->currentWidget()->findChild<QGroupBox*>(QStringLiteral("gbColunasMirelGeral"));
    ASSERT_NE(colunas, nullptr);
    EXPECT_FALSE(colunas->isVisible());
    EXPECT_EQ(colunas->title(), QStringLiteral(" Selecione as colunas adicionais que deseja visualizar no relatório "));
    QStringList marcadas;
    for (auto* c : colunas->findChildren<TvdCheckBox*>())
        if (c->Checked()) marcadas << c->Caption();
    EXPECT_EQ(marcadas, (QStringList{"Meta", "Média", "Total"}));

    clica(f.rgTipoMirelGeral, 1);
    EXPECT_TRUE(colunas->isVisible());
    EXPECT_LT(colunas->y(), config->y()) << "the extra columns above the index configuration";
    EXPECT_TRUE(f.rgPeriodoMirelGeral->isEnabled());
    EXPECT_EQ(f.rgPeriodoMirelGeral->ItemIndex(), 1);
    EXPECT_EQ(f.LeFiltros().textoPeriodoDesempenho, QStringLiteral("Mês"));
    EXPECT_FALSE(f.cbMirelGeralLegenda->isVisible());
    EXPECT_FALSE(f.rgOpcaoMirelGeral->isVisible());
    EXPECT_TRUE(config->isVisible());

    clica(f.rgPeriodoMirelGeral, 2);
    clica(f.rgTipoMirelGeral, 0);
    clica(f.rgTipoMirelGeral, 1);
    EXPECT_EQ(f.rgPeriodoMirelGeral->ItemIndex(), 2);
    const TFiltrosRelManejo v = f.LeFiltros();
    EXPECT_EQ(v.periodoDesempenho, 2);
    EXPECT_EQ(v.textoPeriodoDesempenho, QStringLiteral("Trimestre"));
}

TEST_F(OpcoesMirelGeral, ModeloPeloCodigoDoSistema) {
    TfmrRelManejo& f = abre();
    for (const auto& [sistema, esperado] : {std::pair{"10", "mrMirelGeral.rtm"}, std::pair{"11", "multMirelGeral.rtm"}}) {
        vdAplicacao.SetSistema(QLatin1String(sistema));
        QString modelo;
        f.RetornaModeloMirelGeral(modelo);
        EXPECT_EQ(modelo, QLatin1String(esperado)) << sistema;
    }
}

// The maternity performance limited to a room warns that some indices are left out; the warning
// goes with the room, and the reproduction's page, which has no room, never shows it.
TEST_F(OpcoesMirelGeral, AvisoDoFiltroDeSala) {
    r.InsereSala(7, 2);
    TfmrRelManejo& f = escolhe(&TfmrRelManejo::btMaternidade, 23);
    ASSERT_NE(f.lbAvisoFiltroMaternidade, nullptr);
    EXPECT_EQ(f.lbAvisoFiltroMaternidade->text(),
              QStringLiteral("Alguns índices não podem ser calculados utilizando esse filtro, por isso serão omitidos do relatório"));
    EXPECT_FALSE(f.lbAvisoFiltroMaternidade->isVisible());
    EXPECT_TRUE(f.SemFiltroSala());
    f.seSalaDesempenho->setText(QStringLiteral("7"));
    ASSERT_EQ(f.seSalaDesempenho->ExecutaLookup(QStringLiteral("7")), 0) << mensagens.join('|').toStdString();
    ProcessaJanelaRelManejo();
    EXPECT_FALSE(f.SemFiltroSala());
    EXPECT_TRUE(f.lbAvisoFiltroMaternidade->isVisible());
    f.seSalaDesempenho->Clear();
    ProcessaJanelaRelManejo();
    EXPECT_TRUE(f.SemFiltroSala());
    EXPECT_FALSE(f.lbAvisoFiltroMaternidade->isVisible());

    f.seSalaDesempenho->setText(QStringLiteral("7"));
    ASSERT_EQ(f.seSalaDesempenho->ExecutaLookup(QStringLiteral("7")), 0);
    escolhe(&TfmrRelManejo::btReproducao, 13);
    EXPECT_TRUE(f.SemFiltroSala());
    EXPECT_FALSE(f.lbAvisoFiltroMaternidade->isVisible());
}

}  // namespace

namespace {

// The last day of a batch the date table does not hold, counted from the farm's base date:
// base 1 January, batches of 7 days; 10 January lies in the batch 8..14, the base day itself
// in 1..7, a day before the base in the batch that ends the day before it.
TEST_F(OpcoesMirelGeral, FimDaBandaSemLinhaDeDatas) {
    ContextoGranja.nuDiasBanda = QStringLiteral("7");
    ContextoGranja.daBaseBanda = QDate(2030, 1, 1);
    TfmrRelManejo& f = abre();
    r.Executa(QStringLiteral("DELETE FROM ") + RetornaTabelaTemp(QStringLiteral("Datas")));
    for (const auto& [dia, fim] : {std::pair{QDate(2030, 1, 10), QDate(2030, 1, 14)}, std::pair{QDate(2030, 1, 1), QDate(2030, 1, 7)},
                                   std::pair{QDate(2030, 1, 14), QDate(2030, 1, 14)}, std::pair{QDate(2029, 12, 30), QDate(2029, 12, 31)}})
        EXPECT_EQ(f.RetornaFimBanda(dia), fim) << dia.toString(Qt::ISODate).toStdString();
}

}  // namespace

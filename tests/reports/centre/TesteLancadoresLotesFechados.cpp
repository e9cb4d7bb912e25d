// The complete closed-lot report: its columns laid out from the farm's choice without a window
// (positions in millimetres, captions, totals and their colouring, the orientation), and printed
// from the report centre as a user prints it, the previewed document read back from PDF with every
// figure counted by hand from the rows written here.
#include "reports/centre/LancadoresLotesFechados.h"
#include "reports/centre/TfmrRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/db/TabelasTemp.h"
#include "core/util/Cores.h"
#include "reportengine/Modelo.h"
#include "reportengine/Relatorio.h"
#include "reportengine/base/RelatorioBase.h"
#include "support/PdfTeste.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "JanelaRelManejoTeste.h"

namespace {

// ---------------------------------------------------------------- the layout without a window

TCampoLotesFechados campo(int cd, const char* grupo, const char* rel, const char* nome, double tamanho, bool soma, int alinh = 2) {
    TCampoLotesFechados c;
    c.cdCampo = cd;
    c.grupo = QString::fromUtf8(grupo);
    c.nmCampoRel = QString::fromUtf8(rel);
    c.nmCampo = QLatin1String(nome);
    c.descricao = QStringLiteral("Desc ") + QString::number(cd);
    c.formato = QStringLiteral("#,0");
    c.alinhamento = alinh;
    c.tamanho = tamanho;
    c.somatorio = soma;
    return c;
}

// Captions measured as 10 mm for "Entradas" and 30 mm for "Saídas": the first group's columns are
// wider than its caption, the second's narrower.
double medida(const QString& t) { return t == QStringLiteral("Saídas") ? 30 : 10; }

TModeloRelatorio modelo() { return TModeloRelatorio::LeArquivo(PastaModelos() + QStringLiteral("mrDesempLotesFechCompletoConfig.rtm")); }

QList<const TComponenteModelo*> daBanda(const TBandaModelo* b, const QString& prefixo) {
    QList<const TComponenteModelo*> l;
    if (b)
        for (const TComponenteModelo& c : b->componentes)
            if (c.nome.startsWith(prefixo)) l << &c;
    return l;
}

TEST(LayoutLotesFechados, GruposColunasReguasERetratoAbaixoDe200mm) {
    TModeloRelatorio m = modelo();
    ASSERT_TRUE(m.Componente(QStringLiteral("ppShape1")));
    const double origem = m.Componente(QStringLiteral("ppShape1"))->topo;
    const double titulo = m.Componente(QStringLiteral("Titulo"))->largura;
    const QList<TCampoLotesFechados> campos = {campo(1, "Entradas", "Entrada", "DataEntrada", 16, false, 1),
                                               campo(3, "Entradas", "Entradas", "TotalEntradas", 14, true),
                                               campo(9, "Saídas", "Saídas", "TotalSaidas", 14, true)};
    // Entradas: 21 + 16 + 14 = 51, wide enough for its 10 mm caption + 3: +0.5, the caption centred
    // over 21 .. 51.5, the rule at 51.5, then +1. Saídas: 52.5 + 14 = 66.5 is narrower than 30 + 3:
    // the rule at 52.5 + 33 = 85.5, ending at 86.5.
    EXPECT_DOUBLE_EQ(MontaRelatorioLotesFechados(m, campos, QStringLiteral("C.A. aos 63 dias"), medida), 86.5);

    const QList<const TComponenteModelo*> legendas = daBanda(m.cabecalho.get(), QStringLiteral("lbGrupo"));
    ASSERT_EQ(legendas.size(), 2);
    EXPECT_EQ(legendas[0]->texto, QStringLiteral("Entradas"));
    EXPECT_DOUBLE_EQ(legendas[0]->esquerda, 21 + (51.5 - 21 - 10) / 2);
    EXPECT_DOUBLE_EQ(legendas[0]->topo, origem + 0.265);
    EXPECT_TRUE(legendas[0]->fonte.negrito && legendas[0]->fonte.italico);
    EXPECT_DOUBLE_EQ(legendas[1]->esquerda, 52.5);

    const QList<const TComponenteModelo*> cab = daBanda(m.cabecalho.get(), QStringLiteral("lbCampo"));
    ASSERT_EQ(cab.size(), 3);
    EXPECT_EQ(cab[0]->texto, QStringLiteral("Entrada"));
    EXPECT_DOUBLE_EQ(cab[0]->esquerda, 21);
    EXPECT_DOUBLE_EQ(cab[0]->topo, origem + 4.498);
    EXPECT_EQ(cab[0]->alinhamento, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(cab[1]->esquerda, 37);
    EXPECT_EQ(cab[1]->alinhamento, Qt::AlignRight);
    EXPECT_DOUBLE_EQ(cab[2]->esquerda, 52.5);
    EXPECT_DOUBLE_EQ(cab[2]->largura, 14);

    // every lot row's value under its header: dates by the farm calendar, the others striped
    const QList<const TComponenteModelo*> det = daBanda(m.detalhe.get(), QStringLiteral("ppDBCampo"));
    ASSERT_EQ(det.size(), 3);
    EXPECT_EQ(det[0]->campo, QStringLiteral("DataEntrada"));
    EXPECT_EQ(det[0]->aoObterTexto, QStringLiteral("eventoFormataDataCalendario"));
    EXPECT_EQ(det[1]->aoObterTexto, QStringLiteral("eventoGetCor"));
    EXPECT_EQ(det[2]->dados, QLatin1String(kDadosLinhasLotesFechados));
    EXPECT_DOUBLE_EQ(det[2]->topo, 0.529);
    // totals only where the column sums
    const QList<const TComponenteModelo*> tot = daBanda(m.sumario.get(), QStringLiteral("ppDBTotal"));
    ASSERT_EQ(tot.size(), 2);
    EXPECT_EQ(tot[0]->campo, QStringLiteral("TotalEntradas"));
    EXPECT_EQ(tot[0]->dados, QLatin1String(kDadosTotaisLotesFechados));
    EXPECT_DOUBLE_EQ(tot[1]->esquerda, 52.5);
    EXPECT_TRUE(tot[1]->fonte.negrito);

    // a rule after each group in the three bands
    for (const TBandaModelo* b : {m.cabecalho.get(), m.detalhe.get(), m.sumario.get()}) {
        QList<double> xs;
        for (const TComponenteModelo* c : daBanda(b, QStringLiteral("ppLinha"))) xs << c->esquerda;
        EXPECT_EQ(xs, (QList<double>{51.5, 85.5})) << b->nome.toStdString();
    }
    // the shapes and lines end with the columns; narrower than 200 mm: portrait, title 60 mm narrower
    EXPECT_DOUBLE_EQ(m.Componente(QStringLiteral("ppShape1"))->largura, 86.5 - 0.7);
    EXPECT_DOUBLE_EQ(m.Componente(QStringLiteral("ppShape2"))->largura, 86.5 - 0.7);
    EXPECT_DOUBLE_EQ(m.Componente(QStringLiteral("ppLine2"))->largura, 86.5 - 0.7 - 13.494);
    EXPECT_DOUBLE_EQ(m.Componente(QStringLiteral("ppLine4"))->largura, 86.5 - 0.7 - 13.494);
    EXPECT_FALSE(m.paisagem);
    EXPECT_DOUBLE_EQ(m.Componente(QStringLiteral("Titulo"))->largura, titulo - 60);
    EXPECT_DOUBLE_EQ(m.Componente(QStringLiteral("Periodo"))->largura, titulo - 60);
}

// A group caption keeps room for its last letter (italic overhang, a screen's rounded font size)
// without reaching its group's rule.
TEST(LayoutLotesFechados, LegendaDoGrupoTemFolgaAntesDaRegua) {
    TModeloRelatorio m = modelo();
    MontaRelatorioLotesFechados(m,
                                {campo(1, "Entradas", "Entrada", "DataEntrada", 16, false, 1), campo(3, "Entradas", "Entradas", "TotalEntradas", 14, true),
                                 campo(9, "Saídas", "Saídas", "TotalSaidas", 14, true)},
                                {}, medida);
    const QList<const TComponenteModelo*> legendas = daBanda(m.cabecalho.get(), QStringLiteral("lbGrupo"));
    ASSERT_EQ(legendas.size(), 2);
    // Entradas: 10 mm measured, centred at 31.25 over 21 .. 51.5; Saídas: 30 mm from 52.5, rule at 85.5
    EXPECT_GT(legendas[0]->largura, 10);
    EXPECT_LE(legendas[0]->esquerda + legendas[0]->largura, 51.5);
    EXPECT_GT(legendas[1]->largura, 30);
    EXPECT_LE(legendas[1]->esquerda + legendas[1]->largura, 85.5);
}

TEST(LayoutLotesFechados, LargoFicaPaisagemESemColunasSoOLote) {
    // 12 columns of 16 mm in one group: 21 + 192 + 0.5 + 1 = 214.5, landscape as the template
    QList<TCampoLotesFechados> campos;
    for (int i = 0; i < 12; ++i) campos << campo(30 + i, "Desempenho", "X", "GPD", 16, false);
    TModeloRelatorio largo = modelo();
    const double titulo = largo.Componente(QStringLiteral("Titulo"))->largura;
    EXPECT_DOUBLE_EQ(MontaRelatorioLotesFechados(largo, campos, {}, medida), 214.5);
    EXPECT_TRUE(largo.paisagem);
    EXPECT_DOUBLE_EQ(largo.Componente(QStringLiteral("Titulo"))->largura, titulo);
    // a farm without chosen columns keeps the lot column alone
    TModeloRelatorio vazio = modelo();
    EXPECT_DOUBLE_EQ(MontaRelatorioLotesFechados(vazio, {}, {}, medida), kInicioColunasLotesFechados);
    EXPECT_TRUE(daBanda(vazio.detalhe.get(), QStringLiteral("ppDBCampo")).isEmpty());
    EXPECT_DOUBLE_EQ(vazio.Componente(QStringLiteral("ppShape1"))->largura, 21 - 0.7);
}

struct CasoCabecalho {
    const char* nome;
    const char* nmCampoRel;
    const char* texto;
    double altura;
};
class CabecalhoLotesFechados : public ::testing::TestWithParam<CasoCabecalho> {};

TEST_P(CabecalhoLotesFechados, TextoEAltura) {
    const CasoCabecalho& k = GetParam();
    TModeloRelatorio m = modelo();
    MontaRelatorioLotesFechados(m, {campo(25, "Projeção", k.nmCampoRel, "ConvAosXDias", 18, false)}, QStringLiteral("C.A. aos 63 dias"),
                                medida);
    const QList<const TComponenteModelo*> cab = daBanda(m.cabecalho.get(), QStringLiteral("lbCampo"));
    ASSERT_EQ(cab.size(), 1);
    EXPECT_EQ(cab[0]->texto, QString::fromUtf8(k.texto));
    EXPECT_DOUBLE_EQ(cab[0]->altura, k.altura);
    EXPECT_TRUE(cab[0]->quebraLinha);
}

INSTANTIATE_TEST_SUITE_P(Casos, CabecalhoLotesFechados,
                         ::testing::Values(CasoCabecalho{"Comum", "Peso total saída", "Peso total saída", 7.5},
                                           CasoCabecalho{"PesoProjetadoEntrada", "PesoAosXDias_PE", "Desc 25", 7.5},
                                           CasoCabecalho{"PesoProjetadoSaida", "pesoaosxdias_ps", "Desc 25", 7.5},
                                           CasoCabecalho{"ConversaoAjustada", "ConvAjustada", "C.A. aos 63 dias", 7.5}),
                         [](const auto& i) { return std::string(i.param.nome); });

struct CasoTotal {
    int cdCampo;
    const char* evento;
};
class TotalLotesFechados : public ::testing::TestWithParam<CasoTotal> {};

TEST_P(TotalLotesFechados, CorPelaMetaDaFase) {
    TModeloRelatorio m = modelo();
    MontaRelatorioLotesFechados(m, {campo(GetParam().cdCampo, "Desempenho", "X", "GPD", 14, true)}, {}, medida);
    const QList<const TComponenteModelo*> tot = daBanda(m.sumario.get(), QStringLiteral("ppDBTotal"));
    ASSERT_EQ(tot.size(), 1);
    EXPECT_EQ(tot[0]->aoObterTexto, QLatin1String(GetParam().evento));
}

INSTANTIATE_TEST_SUITE_P(Casos, TotalLotesFechados,
                         ::testing::Values(CasoTotal{10, "eventoPintaIndiceIdadeSaidaFase"}, CasoTotal{11, "eventoPintaIndicePesoSaidaFase"},
                                           CasoTotal{15, "eventoPintaIndiceGPDFase"}, CasoTotal{16, "eventoPintaIndicePercMortalidadeFase"},
                                           CasoTotal{19, "eventoPintaIndiceConvAlimentarFase"}, CasoTotal{3, ""}),
                         [](const auto& i) { return "Campo" + std::to_string(i.param.cdCampo); });

// ---------------------------------------------------------------- printed from the window

// Two nursery lots closed in April 2024, both born on 09/02/2024 and weaned in on 01/03/2024:
//   L50: 100 in with 600 kg, 5 deaths on 15/03, 95 sold on 12/04 with 2 375 kg, 3 000 kg of feed;
//   L53:  40 in with 240 kg, 40 sold on 12/04 with 1 000 kg, 1 200 kg of feed.
// Feed conversion: L50 3 000 / (2 375 - 600) = 1,690; L53 1 200 / (1 000 - 240) = 1,579; the
// phase 4 200 / (3 375 - 840) = 1,657. The farm chose the entry date, entries, deaths, total exit
// weight and conversion.
class LancadoresLotesFechados : public TJanelaRelManejoTeste {
protected:
    void SetUp() override {
        TJanelaRelManejoTeste::SetUp();
        lote(50, "L50", 100, 600, 5, 95, 2375, 3000);
        lote(53, "L53", 40, 240, 0, 40, 1000, 1200);
        colunas({1, 3, 7, 12, 19});
    }
    // The farm's chosen columns of the nursery.
    void colunas(std::initializer_list<int> campos) {
        r.Executa(QStringLiteral("DELETE FROM emrConfigRelDesempLote WHERE cdEmpresa = 1"));
        int ordem = 0;
        for (int c : campos)
            r.Executa(QStringLiteral("INSERT INTO emrConfigRelDesempLote (IDREGISTRO, cdCampo, cdEmpresa, cdFase, ordem) "
                                     "VALUES (%1, %2, 1, 4, 1)")
                          .arg(9000 + ++ordem)
                          .arg(c));
    }
    // The printed texts of one band, left to right by line.
    QList<const TItemPagina*> daBandaImpressa(const QString& banda) const {
        QList<const TItemPagina*> l;
        for (const TPaginaRelatorio& p : doc.paginas)
            for (const TItemPagina& i : p.itens)
                if (i.tipo == TTipoItem::Texto && i.banda == banda) l << &i;
        return l;
    }
    void lote(int cd, const char* nome, int entram, double pesoEntrada, int morrem, int vendidos, double pesoVenda, double racao) {
        r.InsereLoteComDatas(cd, QLatin1String(nome), QStringLiteral("F"), {}, QDate(2024, 2, 9));
        movimento(cd, "D", QDate(2024, 3, 1), entram, pesoEntrada);
        if (morrem) movimento(cd, "O", QDate(2024, 3, 15), -morrem, 0);
        movimento(cd, "V", QDate(2024, 4, 12), -vendidos, pesoVenda, "N");
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, dtLancamento, flTipoLancamento, qtRacao, "
                                 "cdFase, cdLote) VALUES (%1, 1, '2024-03-20', 'U', %2, 4, %1)")
                      .arg(cd)
                      .arg(-racao));
        r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada, dtSaida) "
                                 "VALUES (%1, 1, %2, 4, '2024-03-01', '2024-04-12')")
                      .arg(900 + cd)
                      .arg(cd));
    }
    void movimento(int lote, const char* tipo, const QDate& data, int quantidade, double peso, const char* venda = "") {
        TMovimentoTeste m;
        m.lote = lote;
        m.fase = 4;
        m.tipo = QString::fromLatin1(tipo);
        m.data = data;
        m.quantidade = quantidade;
        m.nascimento = QDate(2024, 2, 9);
        m.tipoVenda = QString::fromLatin1(venda);
        m.peso = peso;
        r.InsereMovimento(m);
    }
    TfmrRelManejo& escolhe44() {
        TfmrRelManejo& f = abre();
        f.btCreche->click();
        ProcessaJanelaRelManejo();
        f.SelecionaItem(44);
        ProcessaJanelaRelManejo();
        EXPECT_EQ(f.ItemID(), 44);
        f.rgLotesFechados->SetItemIndex(1);
        f.edInicioLotesFechados->SetData(QDate(2024, 4, 1));
        f.edFimLotesFechados->SetData(QDate(2024, 4, 30));
        return f;
    }
    QString visualiza(TfmrRelManejo& f) {
        previas = 0;
        f.MostraPreview = [this](TfvdFormPreview2002& p) {
            doc = p.Documento();
            ++previas;
        };
        f.btVisualizar->click();
        ProcessaJanelaRelManejo();
        if (!previas) return {};
        return TextoDoPdf(doc, pasta.filePath(QStringLiteral("lotes.pdf")));
    }
    static bool temLinha(const QString& texto, const QStringList& pedacos) {
        QStringList escapados;
        for (const QString& p : pedacos) escapados << QRegularExpression::escape(p);
        return texto.contains(QRegularExpression(escapados.join(QStringLiteral("[^\\n]*"))));
    }

    QTemporaryDir pasta;
    TDocumentoRelatorio doc;
    int previas = 0;
};

TEST_F(LancadoresLotesFechados, CompletoDaCrecheComAsColunasDaGranja) {
    TfmrRelManejo& f = escolhe44();
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    // the headings of the farm's columns, in group and code order
    EXPECT_TRUE(temLinha(t, {"Entradas", "Saídas", "Desempenho"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Lote", "Entrada", "Entradas", "Mortes", "Peso total", "C.A."})) << t.toStdString();
    // one row per lot, then the phase's totals where the column sums
    EXPECT_TRUE(temLinha(t, {"L50", "01/03/24", "100", "5", "2.375,00", "1,690"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"L53", "01/03/24", "40", "0", "1.000,00", "1,579"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Total", "140", "5", "3.375,00"})) << t.toStdString();
    // five columns end before 200 mm: portrait
    EXPECT_FALSE(doc.paisagem);
}

// Both lots were born on 09/02/2024, came in on 01/03 (21 days) and were sold on 12/04 (63 days):
// 42 days in the phase; 25 kg out against 6 kg in, a daily gain of 19 / 42 = 0,452 kg. L50 lost
// 5 of its 100 (5,00 %), the phase 5 of 140 (3,57 %); the phase converted 4 200 kg of feed into
// 2 535 kg of gain: 1,657, above the nursery goal of 1,6, so red.
TEST_F(LancadoresLotesFechados, IdadeDeSaidaEIndicesDaFaseNoTotalNaCorDaMeta) {
    colunas({1, 3, 7, 10, 11, 12, 15, 16, 19});
    ContextoGranja.flUtilizaCorMetaMirel = QStringLiteral("S");
    ContextoGranja.CorAcimaMeta = 3;
    ContextoGranja.CorAbaixoMeta = 1;
    ContextoGranja.DefineMeta(QStringLiteral("Conversao_C"), 1.6);
    TfmrRelManejo& f = escolhe44();
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(t, {"L50", "01/03/24", "100", "5", "63,0", "25,00", "2.375,00", "0,452", "5,00", "1,690"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"L53", "01/03/24", "40", "0", "63,0", "25,00", "1.000,00", "0,452", "0,00", "1,579"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Total", "140", "5", "63,0", "25,00", "3.375,00", "0,452", "3,57", "1,657"})) << t.toStdString();
    // the phase's conversion in its goal colour; the sums stay black
    const QList<const TItemPagina*> totais = daBandaImpressa(QStringLiteral("sumario"));
    const auto total = [&](const QString& texto) -> const TItemPagina* {
        for (const TItemPagina* i : totais)
            if (i->texto == texto) return i;
        return nullptr;
    };
    ASSERT_TRUE(total(QStringLiteral("1,657"))) << t.toStdString();
    EXPECT_EQ(total(QStringLiteral("1,657"))->cor, CorTColor(255));
    EXPECT_TRUE(total(QStringLiteral("1,657"))->negrito);
    ASSERT_TRUE(total(QStringLiteral("3.375,00")));
    EXPECT_EQ(total(QStringLiteral("3.375,00"))->cor, QColor(Qt::black));
}

// A finishing-system farm chooses the partner whose lots it reports: the lookup lists only the
// partners of lots, the report keeps that partner's lots and its period names the partner.
TEST_F(LancadoresLotesFechados, ParceiroEscolhidoFiltraOsLotesEApareceNoPeriodo) {
    r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (801, 'PARCEIRO NORTE')"));
    r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (802, 'FRIGORIFICO SEM LOTE')"));
    r.Executa(QStringLiteral("UPDATE emrLote SET cdEntidade = 801 WHERE cdLote = 53"));
    ContextoGranja.flSPS = QStringLiteral("T");
    TfmrRelManejo& f = escolhe44();
    ASSERT_TRUE(f.gbParceiro);
    auto* se = f.gbParceiro->findChild<TvdSearch*>(QStringLiteral("seParceiro"));
    ASSERT_TRUE(se);
    EXPECT_FALSE(f.gbParceiro->isHidden());
    const QString sql = se->Config.vdSQL.join(QLatin1Char(' '));
    EXPECT_TRUE(sql.contains(QStringLiteral("FROM emrLote"))) << sql.toStdString();
    // the page's label carries the accelerator
    auto* rotulo = f.gbParceiro->findChild<QLabel*>(QStringLiteral("lbParceiro"));
    ASSERT_TRUE(rotulo);
    EXPECT_EQ(rotulo->text(), QStringLiteral("P&arceiro"));
    EXPECT_EQ(rotulo->buddy(), se);

    se->setText(QStringLiteral("801"));
    se->ExecutaLookup(QStringLiteral("801"));
    if (se->OnExit) se->OnExit(se);
    ProcessaJanelaRelManejo();
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(TemPalavra(t, QStringLiteral("L53"))) << t.toStdString();
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("L50"))) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Total", "40"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"01/04/2024", "30/04/2024", "Parceiro: PARCEIRO NORTE"})) << t.toStdString();
}

// Lots chosen in a list are reported whatever their dates: the report prints no period.
TEST_F(LancadoresLotesFechados, ListaDeLotesSemPeriodoNoCabecalho) {
    TfmrRelManejo& f = escolhe44();
    auto* forma = f.findChild<TvdRadioGroup*>(QStringLiteral("rgFormaSelecao"));
    ASSERT_TRUE(forma);
    forma->Botoes().at(1)->click();
    ProcessaJanelaRelManejo();
    r.Executa(QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("GrupoLotes")) +
              QStringLiteral(" (cdLote, cdEmpresa, Lote, Ordem) VALUES (53, 1, 'L53', 1)"));
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(TemPalavra(t, QStringLiteral("L53"))) << t.toStdString();
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("L50"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("01/04/2024"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Período"))) << t.toStdString();
}

TEST_F(LancadoresLotesFechados, PeriodoSemLotesFechadosAvisaSemPrevia) {
    TfmrRelManejo& f = escolhe44();
    f.edInicioLotesFechados->SetData(QDate(2024, 6, 1));
    f.edFimLotesFechados->SetData(QDate(2024, 6, 30));
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(previas, 0);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_NE(mensagens.first(), MensagemFuncaoIndisponivel());
}

}  // namespace

// The event listings behind the performance figures, run on the herd fixture: every column a
// listing's template prints is one its query gives, the columns fit the page and the window binds
// every callback the template names; the bought sows, the maternity's stock adjustments and the
// closed-lot page's list of lots, counted by hand.
#include "reports/centre/ListaEventosRelManejo.h"
#include "reports/centre/SelecaoLotesFechados.h"
#include "reports/centre/TfmrRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "reportengine/Relatorio.h"
#include "reportengine/base/RelatorioBase.h"
#include "support/PdfTeste.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QAbstractButton>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "HiperlinksTeste.h"
#include "JanelaRelManejoTeste.h"

namespace {

const QDate kInicio2024{2024, 1, 1}, kFim2024{2024, 12, 31};

// Farm 1 of the fixture, 2024, beside its sows 101 to 103:
//   101 entered 10/01 as a gilt (cycle 0) from a supplier; 102 entered 15/01 as the farm's own
//   gilt (supplier 0); 103 bought pregnant on 01/03 (entry cycle 1); 104 bought on 01/05 with 2
//   cycles; 105 bought on 01/02/2025, after the year.
//   Maternity stock adjustments: +3 on 10/03 and -2 on 15/04/2024 ("contagem"), +1 on 01/02/2025;
//   a pre-nursery adjustment of 5 on 12/03/2024 is not the maternity's.
//   Nursery sales (normal): lot 1 sells 10 on 01/05/2024, lot 2 sells 7 on 02/05/2024.
class ListasEventosRelManejo : public TJanelaRelManejoTeste {
protected:
    void SetUp() override {
        TJanelaRelManejoTeste::SetUp();
        vdAplicacao.SetSistema(QStringLiteral("10"));
        const auto entrada = [this](int cd, int ciclo, const char* entidade) {
            r.Executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = %1, cdEntidade = %2 WHERE cdMatriz = %3")
                          .arg(ciclo)
                          .arg(QLatin1String(entidade))
                          .arg(cd));
        };
        entrada(r.M1, 0, "NULL");
        entrada(r.M2, 0, "0");
        entrada(r.M3, 1, "NULL");
        entrada(r.InsereMatriz(QStringLiteral("104"), QDate(2024, 5, 1)), 2, "NULL");
        entrada(r.InsereMatriz(QStringLiteral("105"), QDate(2025, 2, 1)), 0, "NULL");
        acerto(2, QDate(2024, 3, 10), 3, {});
        acerto(2, QDate(2024, 4, 15), -2, QStringLiteral("contagem"));
        acerto(2, QDate(2025, 2, 1), 1, {});
        acerto(3, QDate(2024, 3, 12), 5, {});
        venda(r.Lote1, QDate(2024, 5, 1), 10);
        venda(r.Lote2, QDate(2024, 5, 2), 7);
    }
    void acerto(int fase, const QDate& dia, int quantidade, const QString& observacao) {
        TMovimentoTeste m;
        m.fase = fase;
        m.lote = fase == 2 ? 0 : r.Lote1;
        m.tipo = QStringLiteral("X");
        m.data = dia;
        m.quantidade = quantidade;
        const int k = r.InsereMovimento(m);
        if (!observacao.isEmpty())
            r.Executa(QStringLiteral("UPDATE emrMovAnimais SET observacao = '%1' WHERE cdMovAnimais = %2").arg(observacao).arg(k));
    }
    void venda(int lote, const QDate& dia, int quantidade) {
        TMovimentoTeste m;
        m.fase = 4;
        m.lote = lote;
        m.tipo = QStringLiteral("V");
        m.tipoVenda = QStringLiteral("N");
        m.data = dia;
        m.quantidade = -quantidade;
        m.peso = 25.0 * quantidade;
        m.nascimento = dia.addDays(-60);
        r.InsereMovimento(m);
    }
    static QStringList textos(const TDocumentoRelatorio& d, const char* componente) {
        QStringList t;
        for (const TItemPagina* i : ItensDe(d, QString::fromLatin1(componente))) t << i->texto.trimmed();
        return t;
    }
    TContextoListaEventos contexto(bool geral) const {
        TContextoListaEventos c;
        c.geral = geral;
        c.sps = ContextoGranja.flSPS;
        c.sistema = vdAplicacao.GetSistema();
        c.ultimaFaseLote = ContextoGranja.UltimaFaseLote();
        c.marra = ContextoGranja.Termo(1);
        c.reprodutor = ContextoGranja.Termo(3);
        return c;
    }
    QTemporaryDir pasta;
};

// ---------------------------------------------------------------- the templates against their queries

struct CasoModelo {
    const char* nome;
    int tag;
    bool geral;
};
void PrintTo(const CasoModelo& c, std::ostream* os) { *os << c.nome; }

class ModelosListasEventos : public ListasEventosRelManejo, public ::testing::WithParamInterface<CasoModelo> {};

// Every column a listing's template prints is one of its query (a missing one prints blank), every
// component lies inside the page's printable width, and the window binds each callback it names.
TEST_P(ModelosListasEventos, CamposDoModeloExistemNaConsultaECabemNaPagina) {
    TfmrRelManejo& f = abre();
    const TListaEventosDesempenho l = ListaEventosPorTag(GetParam().tag, contexto(GetParam().geral));
    ASSERT_NE(l.consulta, TConsultaEventos::Nenhuma);
    TFiltrosListaEventos filtros;
    filtros.inicio = kInicio2024;
    filtros.fim = kFim2024;
    TvdQuery q(&r.Conexao());
    ASSERT_TRUE(AbreConsultaEventos(q, l, filtros));
    TModeloRelatorio m = TModeloRelatorio::LeArquivo(PastaModelos() + l.modelo);
    QStringList faltam, foraDaPagina;
    const auto confere = [&](const QString& campo) {
        if (!campo.isEmpty() && q.IndiceCampo(campo) < 0) faltam << campo;
    };
    for (const TGrupoModelo& g : m.grupos) confere(g.campo);
    for (TBandaModelo* b : m.Bandas())
        for (const TComponenteModelo& c : b->componentes) {
            if (c.dados.isEmpty() || c.dados.compare(m.dados, Qt::CaseInsensitive) == 0) confere(c.campo);
            if (c.esquerda + c.largura > m.LarguraUtil() + 0.01) foraDaPagina << c.nome;
        }
    EXPECT_TRUE(faltam.isEmpty()) << l.modelo.toStdString() << " prints columns its query lacks: " << faltam.join(',').toStdString()
                                  << "\nquery: " << q.FieldNames().join(',').toStdString();
    EXPECT_TRUE(foraDaPagina.isEmpty()) << l.modelo.toStdString() << " runs off the page: " << foraDaPagina.join(',').toStdString();
    TRelatorio rel(m);
    RegistraEventosPadrao(rel);
    f.Base().LigaEventos(rel);
    EXPECT_EQ(rel.EventosNaoLigados(), QStringList()) << l.modelo.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Tags, ModelosListasEventos,
    ::testing::Values(CasoModelo{"Coberturas1", 1, false}, CasoModelo{"PrimeirasCoberturas2", 2, false},
                      CasoModelo{"RepeticoesDeCio3", 3, false}, CasoModelo{"Partos5", 5, false}, CasoModelo{"DesmamesGeral6", 6, true},
                      CasoModelo{"DesmamesMaeDeLeite7", 7, false}, CasoModelo{"MortesPorDesmame8", 8, false},
                      CasoModelo{"MortesNoPeriodo9", 9, false}, CasoModelo{"CompraDeMarras10", 10, true},
                      CasoModelo{"CompraDeMatrizes11", 11, false}, CasoModelo{"EntradaDeReprodutores12", 12, false},
                      CasoModelo{"ReposicaoInterna13", 13, false}, CasoModelo{"MortesDeMarras15", 15, false},
                      CasoModelo{"DescartesDeMatrizes19", 19, false}, CasoModelo{"VendasDeMatrizes22", 22, false},
                      CasoModelo{"VendasDeReprodutores23", 23, false}, CasoModelo{"CompraDeLotes34", 34, false},
                      CasoModelo{"MortesDeLotes44", 44, false}, CasoModelo{"VendaDeLotes54", 54, false},
                      CasoModelo{"RacaoDasMatrizes62", 62, false}, CasoModelo{"RacaoDaCreche65", 65, false},
                      CasoModelo{"VendaNormal74", 74, true}, CasoModelo{"VendaDesclassificados84", 84, true},
                      CasoModelo{"OutrasSaidas94", 94, true}, CasoModelo{"MortesDaFase104", 104, true},
                      CasoModelo{"AcertoDeEstoque200", 200, false}),
    [](const ::testing::TestParamInfo<CasoModelo>& i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------- tags 10, 11 and 200

// From a performance report the purchases are every sow bought in the period, whatever her cycle
// (101, 103, 104); the farm's own gilt 102 and 105, bought after the year, are not.
TEST_F(ListasEventosRelManejo, CompraDeMarrasDoDesempenhoListaTodasAsCompradas) {
    TfmrRelManejo& f = abre();
    TPrevias previas;
    previas.Liga(f);
    f.ListaEventosDesempenho(std::make_unique<TvdQuery>(&r.Conexao()), 10, false, {}, {}, {}, {}, {}, {}, {}, kInicio2024, kFim2024);
    ASSERT_EQ(previas.docs.size(), 1) << mensagens.join('|').toStdString();
    EXPECT_EQ(textos(previas.docs.at(0), "IDMatriz"), (QStringList{"101", "103", "104"}));
    EXPECT_EQ(previas.titulos, QStringList{QStringLiteral("Compra de ") + ContextoGranja.Termo(1).singular});
    const QString t = TextoDoPdf(previas.docs.at(0), pasta.filePath(QStringLiteral("compras.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("Compra de ") + ContextoGranja.Termo(1).singular)) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("10/01/24"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Total de registros:\\s*3")))) << t.toStdString();
}

// From the general report the gilts (entry cycle 0) and the sows (above 0) are apart.
TEST_F(ListasEventosRelManejo, CompraDoGeralSeparaMarrasDeMatrizes) {
    TfmrRelManejo& f = abre();
    TPrevias previas;
    previas.Liga(f);
    for (const int tag : {10, 11})
        f.ListaEventosDesempenho(std::make_unique<TvdQuery>(&r.Conexao()), tag, true, {}, {}, {}, {}, {}, {}, {}, kInicio2024, kFim2024);
    ASSERT_EQ(previas.docs.size(), 2) << mensagens.join('|').toStdString();
    EXPECT_EQ(textos(previas.docs.at(0), "IDMatriz"), QStringList{"101"});
    EXPECT_EQ(textos(previas.docs.at(1), "IDMatriz"), (QStringList{"103", "104"}));
    EXPECT_EQ(textos(previas.docs.at(1), "CicloMatriz").size(), 2);
    EXPECT_EQ(previas.titulos.value(1), QStringLiteral("Compra de Matriz"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

// The herd movement counts one gilt bought in 2024 (101); its purchases total opens her alone.
TEST_F(ListasEventosRelManejo, CompraDeMarrasDaMovimentacaoAbreSoAsMarras) {
    DefineDataReferencia(QDate(2025, 3, 1));
    TfmrRelManejo& f = abre();
    f.btGeral->click();
    ProcessaJanelaRelManejo();
    f.SelecionaItem(77);
    ProcessaJanelaRelManejo();
    ASSERT_EQ(f.ItemID(), 77);
    f.edInicioMovimentacao->SetData(kInicio2024);
    f.edFimMovimentacao->SetData(kFim2024);
    TPrevias previas;
    QString total;
    previas.clique[1] = [&](TfvdFormPreview2002& p) {
        for (const TPaginaRelatorio& pg : p.Documento().paginas)
            for (const TAreaClicavel& a : pg.areas)
                if (a.acao == QLatin1String("LinkMirelGeralDrawCommandClick") && a.chave == 10) {
                    total = ValorDaArea(a, QStringLiteral("Compra")).toString().trimmed();
                    ClicaArea(p, a);
                    return;
                }
        ADD_FAILURE() << "no gilt purchases total";
    };
    previas.Liga(f);
    f.btVisualizar->click();
    ProcessaJanelaRelManejo();
    EXPECT_EQ(total, QStringLiteral("1"));
    ASSERT_EQ(previas.docs.size(), 2) << mensagens.join('|').toStdString();
    EXPECT_EQ(textos(previas.docs.at(1), "IDMatriz"), QStringList{"101"});
    EXPECT_EQ(previas.titulos.value(1), QStringLiteral("Compra de ") + ContextoGranja.Termo(1).singular);
}

// The maternity's adjustments of 2024: 3 in on 10/03, 2 out on 15/04 with its note; the 2025 one
// and the pre-nursery's are not listed.
TEST_F(ListasEventosRelManejo, AcertosDeEstoqueDaMaternidadeDoPeriodo) {
    TfmrRelManejo& f = abre();
    TPrevias previas;
    previas.Liga(f);
    f.ListaEventosDesempenho(std::make_unique<TvdQuery>(&r.Conexao()), 200, false, {}, {}, {}, {}, {}, {}, {}, kInicio2024, kFim2024);
    ASSERT_EQ(previas.docs.size(), 1) << mensagens.join('|').toStdString();
    const TDocumentoRelatorio& d = previas.docs.at(0);
    EXPECT_EQ(textos(d, "tipoAcerto"), (QStringList{"Entrada", "Saída"}));
    EXPECT_EQ(textos(d, "QuantAnimais"), (QStringList{"3", "2"}));
    EXPECT_EQ(textos(d, "Observacao"), (QStringList{"", "contagem"}));
    EXPECT_EQ(previas.titulos, QStringList{QStringLiteral("Acerto de Estoque")});
    const QString t = TextoDoPdf(d, pasta.filePath(QStringLiteral("acertos.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("Acerto de Estoque"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("15/04/24"))) << t.toStdString();
    // the listings print two-digit years
    EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/25\\b")))) << t.toStdString();
}

// ---------------------------------------------------------------- the closed-lot list

// The nursery's closed lots picked by list (lot 1 alone) with the page's dates in 2023: a sales
// figure lists lot 1's sale of 2024, not lot 2's.
TEST_F(ListasEventosRelManejo, LotesFechadosPorListaListamOsLotesDaListaSemPeriodo) {
    TfmrRelManejo& f = abre();
    f.btCreche->click();
    ProcessaJanelaRelManejo();
    f.SelecionaItem(44);
    ProcessaJanelaRelManejo();
    ASSERT_EQ(f.ItemID(), 44);
    f.rgLotesFechados->Botoes().at(1)->click();  // "Completo": no closed-lot mode, the list alone
    f.edInicioLotesFechados->SetData(QDate(2023, 1, 1));
    f.edFimLotesFechados->SetData(QDate(2023, 12, 31));
    auto* forma = f.vdPageControl1->findChild<TvdRadioGroup*>(QStringLiteral("rgFormaSelecao"));
    ASSERT_NE(forma, nullptr);
    TAreaClicavel venda;
    venda.acao = QStringLiteral("LinkMirelGeralDrawCommandClick");
    venda.chave = 74;
    TPrevias previas;
    previas.Liga(f);
    // by period: 2023 had no sale
    f.AoClicarHiperlink(venda);
    EXPECT_TRUE(previas.docs.isEmpty());
    EXPECT_EQ(mensagens, QStringList{msgSelecaoSemInformacao});
    mensagens.clear();
    forma->Botoes().at(1)->click();
    ProcessaJanelaRelManejo();
    ASSERT_TRUE(SelecionaLotesPorLista(f));
    r.Executa(QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("GrupoLotes")) +
              QStringLiteral(" (cdLote, cdEmpresa, Lote, Ordem) VALUES (%1, 1, 'LOTE 1', 1)").arg(r.Lote1));
    f.AoClicarHiperlink(venda);
    ASSERT_EQ(previas.docs.size(), 1) << mensagens.join('|').toStdString();
    const TDocumentoRelatorio& d = previas.docs.at(0);
    EXPECT_EQ(textos(d, "nmLote"), QStringList{"LOTE 1"});
    EXPECT_EQ(textos(d, "Quantidade"), QStringList{"10"});
    EXPECT_EQ(previas.titulos, QStringList{QStringLiteral("Venda Normal")});
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

// Which listings take the closed-lot list: the feed and the exits of the general report's phase
// rows; never the purchases, the deaths by date or the sales of a phase.
TEST(ListaEventosPorTag, ListaDeLotesSoNasSaidasERacao) {
    TContextoListaEventos c;
    for (const int tag : {62, 65, 73, 84, 93, 103}) EXPECT_TRUE(ListaEventosPorTag(tag, c).listaLotes) << tag;
    for (const int tag : {5, 10, 33, 44, 53, 200}) EXPECT_FALSE(ListaEventosPorTag(tag, c).listaLotes) << tag;
    // a producing unit's declassified piglets go to phase 7: no list
    c.sps = QStringLiteral("U");
    c.sistema = QStringLiteral("10");
    EXPECT_FALSE(ListaEventosPorTag(84, c).listaLotes);
}

}  // namespace

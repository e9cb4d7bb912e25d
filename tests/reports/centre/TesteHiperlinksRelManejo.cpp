// The drill-down links of the report centre, used as a user uses them: a report previewed, one of
// its links clicked in the preview's page, the linked report previewed in turn. Beside them, the
// tables the links decide by (the listing of each tag, the movement codes, the lot key).
#include "reports/centre/ListaEventosRelManejo.h"
#include "reports/centre/TfmrRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "core/herd/CalendarDates.h"
#include "core/util/Datas.h"
#include "ui/controls/TvdComboBox.h"
#include "data/herd/mrCustomSQL.h"
#include "reportengine/base/HistoricoRelatorio.h"
#include "reportengine/base/RelatorioBase.h"
#include "support/GranjaDezoitoMeses.h"
#include "support/PdfTeste.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <cmath>

#include "HiperlinksTeste.h"
#include "JanelaRelManejoTeste.h"

namespace {

// ---------------------------------------------------------------- the sow link of a sow list

class LinksListasRelManejo : public TJanelaRelManejoTeste {
protected:
    // The base fixture goes first because the statements below change animals it has set up. They
    // make M2 a nursing sow of one cycle and add the matching summary of her covering and
    // farrowing, which her card is later expected to show.
    void SetUp() override {
        TJanelaRelManejoTeste::SetUp();
        r.Conexao().ExecutaComando(
            QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1, flEstadoReprodutivo = 'L' WHERE cdMatriz = %1").arg(r.M2));
        r.InsereResumoMatriz(r.M2, r.CobM2Ama, r.PartoM2Ama, 1);
    }
    // Walks to the sow list as a user would and leaves it ready to preview. Pending events are
    // processed after the steps, so that the page has reacted to one choice before the next
    // control is touched.
    TfmrRelManejo& listaDeMatrizes() {
        TfmrRelManejo& f = abre();
        f.btPrimeiro->click();
        ProcessaJanelaRelManejo();
        f.SelecionaItem(2);
        ProcessaJanelaRelManejo();
        f.rgMatrizes->Botoes().at(0)->click();
        // With the gilts left out, 102 is the one sow on the list, and the tests can count on a
        // single link.
        f.ckMarras->SetChecked(false);
        ProcessaJanelaRelManejo();
        return f;
    }
    // Receives the PDFs whose text is examined, and removes itself with its contents when the
    // fixture is destroyed.
    QTemporaryDir pasta;
};

TEST_F(LinksListasRelManejo, AMatrizDaListaAbreASuaFicha) {
    TfmrRelManejo& f = listaDeMatrizes();
    TPrevias previas;
    // The number is the level of the preview, starting at 1. The click runs while the first
    // preview is still open, so the linked report is previewed inside it and becomes docs.at(1).
    previas.clique[1] = [&](TfvdFormPreview2002& p) {
        const QList<TAreaClicavel> links = AreasDe(p.Documento(), QStringLiteral("LinkMatriz"));
        // A failed ASSERT leaves just this lambda and not the test. No click follows then, and the
        // count of two documents checked after the preview stops the test.
        ASSERT_EQ(links.size(), 1) << "only sow 102 is active";
        EXPECT_EQ(links.at(0).chave, r.M2) << "the key stored when the link was drawn";
        ClicaArea(p, links.at(0));
    };
    previas.Liga(f);
    f.btVisualizar->click();
    ProcessaJanelaRelManejo();
    ASSERT_EQ(previas.docs.size(), 2) << mensagens.join('|').toStdString();
    // the list's link looks like one on screen
    const auto link = ItensDe(previas.docs.at(0), QStringLiteral("LinkMatriz"));
    ASSERT_EQ(link.size(), 1);
    EXPECT_TRUE(link.at(0)->sublinhado);
    EXPECT_EQ(link.at(0)->cor, QColor(Qt::blue));
    // the card of that sow, with the header of a first level
    const TDocumentoRelatorio& ficha = previas.docs.at(1);
    const QString t = TextoDoPdf(ficha, pasta.filePath(QStringLiteral("ficha.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ficha da Matriz"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("102"))) << t.toStdString();
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("101")));
    // The linked report has to carry the header named for level 2 on each page, and the next check
    // makes sure the unnumbered header of a main report is on none of them.
    EXPECT_EQ(CabecalhosDoNivel(ficha, QStringLiteral("2")), ficha.NumPaginas());
    EXPECT_EQ(CabecalhosDoNivel(ficha, QString()), 0);
    // One title is recorded for each preview. The main report runs with the link title empty, and
    // the linked one with its own name.
    EXPECT_EQ(previas.titulos, (QStringList{QString(), QStringLiteral("Ficha da Matriz")}));
    EXPECT_EQ(previas.titulosDepois, QStringList{QString()}) << "the title is put back when the card closes";
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

// On screen a link is blue and underlined; printed on paper it is plain black; its height stays.
TEST_F(LinksListasRelManejo, OLinkSoSeDestacaNaTela) {
    TfmrRelManejo& f = listaDeMatrizes();
    TModeloRelatorio modelo = TModeloRelatorio::LeArquivo(PastaModelos() + QStringLiteral("mrMatrizesCompleto.rtm"));
    // This is the expected height on both destinations. If the template had no such component the
    // value would be 0 and the next check would stop the test.
    const double altura = modelo.Componente(QStringLiteral("LinkMatriz")) ? 4.5 : 0;
    ASSERT_GT(altura, 0) << "the sow list names its link";
    // One row in memory takes the place of the query, so the template is tested without herd data.
    // Its code 7 must come back later as the key of the link.
    auto linhas = std::make_shared<TConjuntoDadosMemoria>(QStringList{"cdMatriz", "Matriz"});
    linhas->AdicionaLinha({7, QStringLiteral("707")});
    const auto gera = [&](const QString& destino) {
        // The destination is set twice on purpose: on the window, which sets up the links, and in
        // the options below, which drive the generation.
        f.Base().Destino = destino;
        TRelatorio rel(modelo);
        rel.DefineDados(QStringLiteral("ppGeral"), linhas);
        // The handlers must be bound before the report is generated, because they act while the
        // components are being drawn.
        f.ConfiguraLinks(rel);
        TOpcoesGeracao op;
        op.destino = destino;
        const TDocumentoRelatorio d = rel.Gera(op);
        // Puts the window back to the screen, so that the printer pass leaves nothing behind.
        f.Base().Destino = QStringLiteral("Screen");
        return d;
    };
    for (const QString& destino : {QStringLiteral("Screen"), QStringLiteral("Printer")}) {
        SCOPED_TRACE(destino.toStdString());
        const TDocumentoRelatorio d = gera(destino);
        const auto itens = ItensDe(d, QStringLiteral("LinkMatriz"));
        ASSERT_EQ(itens.size(), 1);
        const bool tela = destino == QLatin1String("Screen");
        EXPECT_EQ(itens.at(0)->sublinhado, tela);
        EXPECT_EQ(itens.at(0)->cor, tela ? QColor(Qt::blue) : QColor(Qt::black));
        EXPECT_DOUBLE_EQ(itens.at(0)->ret.height(), altura);
        // The clickable area and its key are there on paper too; just the look of the text depends
        // on the destination.
        ASSERT_EQ(AreasDe(d, QStringLiteral("LinkMatriz")).size(), 1);
        EXPECT_EQ(AreasDe(d, QStringLiteral("LinkMatriz")).at(0).chave, 7);
    }
}

// Every link handler the template contract lists is one the window binds into what it prints.
TEST_F(LinksListasRelManejo, OsEventosDosLinksDoContratoSaoLigados) {
    TfmrRelManejo& f = abre();
    // A template with nothing but a detail band is enough, because the test asks which handler
    // names are bound and does not generate a page. The band has to be created before components
    // can be added to it.
    TModeloRelatorio m;
    m.detalhe = std::make_shared<TBandaModelo>();
    for (const QString& nome : EventosLinksRelManejo()) {
        // One component for each handler. Names ending in GetText go to the event that supplies
        // the text and the others to the print event, so each name is looked up in the table where
        // the report would use it.
        TComponenteModelo c;
        c.nome = QStringLiteral("c") + nome;
        (nome.endsWith(QLatin1String("GetText")) ? c.aoObterTexto : c.aoImprimir) = nome;
        m.detalhe->componentes << c;
    }
    TRelatorio rel(m);
    // Checked before the binding, since the empty list expected afterwards would prove nothing if
    // the names had never been reported as unbound.
    EXPECT_EQ(rel.EventosNaoLigados().size(), EventosLinksRelManejo().size());
    f.ConfiguraLinks(rel);
    EXPECT_EQ(rel.EventosNaoLigados(), QStringList());
}

// ---------------------------------------------------------------- the covering map's totals

// February 2024, weeks from Sunday: M1 (101) covered on Tuesday 20/02 (week of 18/02), M2 (102) on
// Sunday 25/02, the week after. The total of the week of 18/02 opens 101 alone.
TEST_F(LinksListasRelManejo, OTotalDaSemanaDoMapaAbreAsMatrizesCobertasNela) {
    // The calendar and the first day of the week decide how the coverings fall into weeks, so both
    // are set before the window is opened.
    AtualizaTabelaDatas(r.Conexao(), QDate(2025, 1, 1), {});
    ContextoGranja.DefineFlag(QStringLiteral("flInicioSemana"), QStringLiteral("1"));
    TfmrRelManejo& f = abre();
    f.btReproducao->click();
    ProcessaJanelaRelManejo();
    f.SelecionaItem(14);
    ProcessaJanelaRelManejo();
    ASSERT_EQ(f.ItemID(), 14);
    f.edInicioMapaCob->SetData(QDate(2024, 2, 1));
    f.edFimMapaCob->SetData(QDate(2024, 2, 29));
    f.cbDiaSemana1->setCurrentIndex(0);
    TPrevias previas;
    // Filled inside the click and checked after the preview, when the handler has already
    // returned.
    int totais = 0;
    // Looks for the total by the covering date stored in the link and not by its position, because
    // the map has more than one weekly total. It returns after the click; reaching the end means
    // that no link matched, and the failure then lists the value names the links do carry.
    previas.clique[1] = [&](TfvdFormPreview2002& p) {
        const auto links = AreasDe(p.Documento(), QStringLiteral("ppDbTotalCobertura"));
        totais = int(links.size());
        for (const TAreaClicavel& a : links)
            if (FormataValorRelatorio(ValorDaArea(a, QStringLiteral("DataCoberturas")), QStringLiteral("dd/MM/yyyy")) == QLatin1String("20/02/2024")) {
                // The key joins year and week, and its year part must be that of the covering.
                EXPECT_EQ(AnoSemanaDaChave(a.chave).first, 2024) << a.chave;
                ClicaArea(p, a);
                return;
            }
        QStringList vistos;
        for (const TAreaClicavel& a : links) vistos << a.valores.keys().join('/');
        ADD_FAILURE() << "no total for the week of 20/02/2024: " << vistos.join(',').toStdString();
    };
    previas.Liga(f);
    f.btVisualizar->click();
    ProcessaJanelaRelManejo();
    // The week of 25/02 must have a total of its own. Otherwise its absence from the linked list
    // would not show that the list is limited to one week.
    EXPECT_GE(totais, 2);
    ASSERT_EQ(previas.docs.size(), 2) << mensagens.join('|').toStdString();
    const QString t = TextoDoPdf(previas.docs.at(1), pasta.filePath(QStringLiteral("cobertas.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("Matrizes Cobertas"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("101"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("20/02/2024"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("25/02/2024"))) << "the week after";
    EXPECT_EQ(previas.titulos, (QStringList{QString(), QStringLiteral("Matrizes Cobertas")}));
}

// The covering map's farrowings and weanings of a week open the forecasts of that week's
// coverings: M1's covering of 20/02/2024 farrowed 12 born alive on 14/06 and was weaned with 9 on
// 05/07; M2's of 25/02 is the week after.
TEST_F(LinksListasRelManejo, OsPartosEDesmamesDaSemanaDoMapaAbremSuasPrevisoes) {
    AtualizaTabelaDatas(r.Conexao(), QDate(2025, 1, 1), {});
    ContextoGranja.DefineFlag(QStringLiteral("flInicioSemana"), QStringLiteral("1"));
    TfmrRelManejo& f = abre();
    f.btReproducao->click();
    ProcessaJanelaRelManejo();
    f.SelecionaItem(14);
    ProcessaJanelaRelManejo();
    f.edInicioMapaCob->SetData(QDate(2024, 2, 1));
    f.edFimMapaCob->SetData(QDate(2024, 2, 29));
    f.cbDiaSemana1->setCurrentIndex(0);
    // The component to click, the title of the report it opens, and the texts that report must
    // print.
    struct Caso {
        const char* componente;
        const char* titulo;
        QStringList esperados;
    };
    // Each forecast shows the date it starts from and the one it leads to. The covering of 20/02
    // and the farrowing of 14/06 are 115 days apart, and the weaning of 05/07 comes 21 days after
    // the farrowing.
    for (const Caso& k : {Caso{"ppDbTotalParto", "Previsão de Partos", {"101", "20/02/2024", "14/06/2024"}},
                          Caso{"ppDbTotalDesmame", "Previsão de Desmames", {"101", "14/06/2024", "05/07/2024"}}}) {
        SCOPED_TRACE(k.componente);
        // A new recorder for each component, so that the documents and titles start empty and the
        // linked report is again at index 1.
        TPrevias previas;
        previas.clique[1] = [&](TfvdFormPreview2002& p) {
            for (const TAreaClicavel& a : AreasDe(p.Documento(), QString::fromLatin1(k.componente)))
                if (FormataValorRelatorio(ValorDaArea(a, QStringLiteral("DataCoberturas")), QStringLiteral("dd/MM/yyyy")) ==
                    QLatin1String("20/02/2024")) {
                    ClicaArea(p, a);
                    return;
                }
            ADD_FAILURE() << "no link of the week of 20/02/2024";
        };
        // Connected again in each pass, because the recorder of the previous pass was destroyed
        // with its scope.
        previas.Liga(f);
        // The messages belong to the fixture and outlive the pass, so one left from the first
        // component would otherwise fail the second.
        mensagens.clear();
        f.btVisualizar->click();
        ProcessaJanelaRelManejo();
        ASSERT_EQ(previas.docs.size(), 2) << mensagens.join('|').toStdString();
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
        const QString t = TextoDoPdf(previas.docs.at(1), pasta.filePath(QStringLiteral("previsao.pdf")));
        EXPECT_TRUE(t.contains(QString::fromUtf8(k.titulo))) << t.toStdString();
        for (const QString& e : k.esperados) EXPECT_TRUE(t.contains(e)) << e.toStdString() << "\n" << t.toStdString();
        EXPECT_FALSE(TemPalavra(t, QStringLiteral("102"))) << "covered the week after";
        EXPECT_EQ(previas.titulos.value(1), QString::fromUtf8(k.titulo));
        // With the preview closed the window must hold no link title, or the next report would run
        // as if it had been opened from a link.
        EXPECT_TRUE(f.TituloHiperlink.isEmpty());
    }
}

// ---------------------------------------------------------------- the lot link

// "Lotes na granja": the pre-nursery lot L31 (40 piglets since 01/05/2024) carries its phase in
// its key and opens its complete card of phase 3, whatever phase button is down; the farm's
// hospital lot prints red and opens nothing.
TEST_F(LinksListasRelManejo, OLoteDosLotesNaGranjaAbreASuaFichaNaFaseDele) {
    // The lots go in before their movements and their phase history. Lot 31 is in phase 3, and the
    // hospital lot has the negative code -1.
    r.InsereLoteComDatas(31, QStringLiteral("L31"), QStringLiteral("3"), {}, QDate(2024, 4, 10));
    r.InsereLoteComDatas(-1, QStringLiteral("HOSPITAL"), QStringLiteral("H"), {}, QDate(2024, 4, 10));
    TMovimentoTeste m;
    m.lote = 31;
    m.fase = 3;
    m.tipo = QStringLiteral("D");
    m.data = QDate(2024, 5, 1);
    m.quantidade = 40;
    m.nascimento = QDate(2024, 4, 10);
    r.InsereMovimento(m);
    // The same record is used again: phase 3 and the birth date carry over from the first
    // movement, and just the lot, type, date and quantity change.
    m.lote = -1;
    m.tipo = QStringLiteral("C");
    m.data = QDate(2024, 5, 2);
    m.quantidade = 3;
    r.InsereMovimento(m);
    // Records that lot 31 entered phase 3 on the day of its movement, so that the lot has a phase
    // for the list and the card to show.
    r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada) "
                             "VALUES (931, 1, 31, 3, '2024-05-01')"));
    TfmrRelManejo& f = abre();
    // The general button is down here, so the phase of the card cannot come from the button and
    // has to come from the link's key.
    f.btGeral->click();
    ProcessaJanelaRelManejo();
    f.SelecionaItem(80);
    ProcessaJanelaRelManejo();
    ASSERT_EQ(f.ItemID(), 80);
    TPrevias previas;
    // Kept outside the handler so that a failure after the preview can show the keys that were
    // drawn.
    QList<int> chaves;
    previas.clique[1] = [&](TfvdFormPreview2002& p) {
        const auto links = AreasDe(p.Documento(), QStringLiteral("LinkLote"));
        for (const TAreaClicavel& a : links) chaves << a.chave;
        // The hospital lot is clicked first. Had it opened a report, there would be three
        // documents instead of the two expected below.
        for (const TAreaClicavel& a : links)
            if (a.chave < 0) ClicaArea(p, a);  // opens nothing
        // Key 331 is phase 3 followed by lot 31.
        for (const TAreaClicavel& a : links)
            if (a.chave == 331) ClicaArea(p, a);
    };
    previas.Liga(f);
    f.btVisualizar->click();
    ProcessaJanelaRelManejo();
    EXPECT_TRUE(chaves.contains(331)) << ::testing::PrintToString(chaves);
    ASSERT_EQ(previas.docs.size(), 2) << mensagens.join('|').toStdString();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    // The hospital name is found by its text. It must lack the underline of a link and stand out
    // in red instead.
    for (const TItemPagina* i : ItensDe(previas.docs.at(0), QStringLiteral("LinkLote")))
        if (i->texto.contains(QStringLiteral("HOSPITAL"))) {
            EXPECT_FALSE(i->sublinhado);
            EXPECT_EQ(i->cor, QColor(Qt::red));
        }
    const TDocumentoRelatorio& ficha = previas.docs.at(1);
    const QString t = TextoDoPdf(ficha, pasta.filePath(QStringLiteral("lote.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ficha do Lote"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("L31"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Pré-Creche"))) << t.toStdString();
    // The pattern allows any spacing between the label and the number, because the text taken from
    // a PDF does not keep fixed columns.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Desmames\\s+40")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("01/05/24"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("HOSPITAL")));
    // the standard header under the names of a first linked level
    EXPECT_FALSE(ItensDe(ficha, QStringLiteral("pplbDataHoraRel2")).isEmpty());
    EXPECT_TRUE(ItensDe(ficha, QStringLiteral("pplbDataHoraRel")).isEmpty());
    EXPECT_EQ(previas.titulos, (QStringList{QString(), QStringLiteral("Ficha do Lote")}));
    EXPECT_TRUE(f.TituloHiperlink.isEmpty());
}

// ---------------------------------------------------------------- the retention drill-down

// The gilts entered on 10/01/2024 (M1 alone, culled and sold in January 2025) open as "Entradas de
// Matrizes" with the summary of their exits: one sold, 100 % of the entry.
TEST_F(LinksListasRelManejo, AsEntradasDeUmDiaDaRetencaoAbremAsLeitoasQueSairam) {
    // M1 and M2 count as gilts because they entered in cycle 0. M3 is moved to cycle 1 so that she
    // stays out, which leaves the two entry days expected below.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = 0 WHERE cdMatriz IN (%1, %2)").arg(r.M1).arg(r.M2));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = 1 WHERE cdMatriz = %1").arg(r.M3));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'V' WHERE cdMatriz = %1").arg(r.M1));  // her sale
    AtualizaTabelaDatas(r.Conexao(), QDate(2024, 12, 31));
    TfmrRelManejo& f = abre();
    f.btPrimeiro->click();
    ProcessaJanelaRelManejo();
    f.SelecionaItem(86);
    ProcessaJanelaRelManejo();
    ASSERT_EQ(f.ItemID(), 86);
    // The period selects by the day of entry: M1 on 10/01 and M2 on 15/01 both fall in it, while
    // the exits may come much later.
    f.edInicioRetencao->SetData(QDate(2024, 1, 1));
    f.edFimRetencao->SetData(QDate(2024, 1, 31));
    f.rgAgrupamentoRetencao->Botoes().at(0)->click();
    ProcessaJanelaRelManejo();
    TPrevias previas;
    int linhas = 0;
    // The component has the same name as the covering total of the map, but here its links carry
    // the entry date. It is compared as text by day and month, and the dates found are listed if
    // none matches.
    previas.clique[1] = [&](TfvdFormPreview2002& p) {
        const auto links = AreasDe(p.Documento(), QStringLiteral("ppDbTotalCobertura"));
        linhas = int(links.size());
        for (const TAreaClicavel& a : links)
            if (ValorDaArea(a, QStringLiteral("dtEntrada")).toString().startsWith(QLatin1String("10/01"))) {
                ClicaArea(p, a);
                return;
            }
        QStringList vistos;
        for (const TAreaClicavel& a : links) vistos << ValorDaArea(a, QStringLiteral("dtEntrada")).toString();
        ADD_FAILURE() << "no row of 10/01: " << vistos.join(',').toStdString();
    };
    previas.Liga(f);
    f.btVisualizar->click();
    ProcessaJanelaRelManejo();
    EXPECT_EQ(linhas, 2) << "one row per entry day";
    ASSERT_EQ(previas.docs.size(), 2) << mensagens.join('|').toStdString();
    const auto entradas = ItensDe(previas.docs.at(0), QStringLiteral("ppDbTotalCobertura"));
    // Stops the test before the first item is read from an empty list.
    ASSERT_FALSE(entradas.isEmpty());
    EXPECT_TRUE(entradas.at(0)->sublinhado);
    const QString t = TextoDoPdf(previas.docs.at(1), pasta.filePath(QStringLiteral("retencao.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("Entradas de Matrizes"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("101"))) << t.toStdString();
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("102"))) << "entered on 15/01";
    // The group opened holds one sow and she was sold, so the summary must give 1 of 1, which is
    // 100,00.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Vendida\\s+1\\s+100,00")))) << t.toStdString();
    EXPECT_EQ(previas.titulos, (QStringList{QString(), QStringLiteral("Entradas de Matrizes")}));
}

// ---------------------------------------------------------------- the performance figures

class LinksDesempenhoRelManejo : public TGranjaDezoitoMeses {
protected:
    void SetUp() override {
        // The application object is global. It is saved before the base fixture or the lines below
        // can change it, and TearDown puts it back as the very last step.
        salvo = vdAplicacao;
        TGranjaDezoitoMeses::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it is checked
        // here before the connection is used.
        if (HasFatalFailure()) return;
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetNomeSistema(QStringLiteral("Mirel"));
        vdAplicacao.SetSistema(QStringLiteral("10"));
        TGlobaisGranja& g = ContextoGranja;
        // Full-cycle farm with all phases on, so that the buttons and items the tests choose are
        // available.
        g.flSPS = QStringLiteral("C");
        g.flReproducao = g.flMaternidade = g.flPreCreche = g.flCreche = g.flRecria = g.flTerminacao = QStringLiteral("S");
        // Collects the messages and answers them with 1, so that no dialog waits for a user. The
        // tests then compare the list with what should have been said.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        // A fixed reference date keeps the results from depending on the day the tests run.
        DefineDataReferencia(QDate(2026, 7, 15));
        // The function gives access to a value that outlives the window. It is reset here and
        // again in TearDown, so that the phase chosen in one test does not lead the next.
        UltimaFaseEscolhida() = 0;
    }
    void TearDown() override {
        // The window goes first, while the connection and the globals it works with are still in
        // place. It is a child of dono, so janela must not be used after this.
        dono.reset();
        // The handler captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        DefineRespostaMensagens(nullptr);
        DefineDataReferencia(QDate());
        UltimaFaseEscolhida() = 0;
        TGranjaDezoitoMeses::TearDown();
        vdAplicacao = salvo;
    }
    // The maternity performance of the tests' year, chosen as the user chooses it.
    TfmrRelManejo& desempenhoMaternidade() {
        dono = std::make_unique<QWidget>();
        dono->resize(1100, 700);
        janela = new TfmrRelManejo(dono.get());
        janela->resize(1100, 700);
        dono->show();
        ProcessaJanelaRelManejo();
        janela->btMaternidade->click();
        ProcessaJanelaRelManejo();
        janela->SelecionaItem(23);
        ProcessaJanelaRelManejo();
        // The period of the test farm is entered after the item is chosen, so that showing the
        // page cannot replace the dates.
        janela->edInicioDesempenho->SetData(kInicio);
        janela->edFimDesempenho->SetData(kFim);
        janela->rgTipoRelatorioDesempRep->Botoes().at(0)->click();
        ProcessaJanelaRelManejo();
        return *janela;
    }
    // Searches all pages for the figure with the given tag. The action is compared too, because
    // the key alone is ambiguous: in other links it holds the code of a sow or a lot. If nothing
    // matches, the failure is recorded and an empty area is returned, so the caller still goes on
    // to its click.
    static TAreaClicavel figura(const TDocumentoRelatorio& d, int tag) {
        for (const TPaginaRelatorio& p : d.paginas)
            for (const TAreaClicavel& a : p.areas)
                if (a.acao == QLatin1String("LinkMirelGeralDrawCommandClick") && a.chave == tag) return a;
        ADD_FAILURE() << "no figure of tag " << tag;
        return {};
    }

    TvdAplicacao salvo;
    QStringList mensagens;
    std::unique_ptr<QWidget> dono;
    // Not owned: the parent widget in dono deletes it.
    TfmrRelManejo* janela = nullptr;
    QTemporaryDir pasta;
};

// The farrowings of the year (15, 171 born alive by the hand count of the index tests) open as
// "Partos"; a sow of that list opens her card one level deeper.
TEST_F(LinksDesempenhoRelManejo, OsPartosDoDesempenhoAbremOsPartosDoPeriodoEAFichaDeUmaMatriz) {
    TfmrRelManejo& f = desempenhoMaternidade();
    TPrevias previas;
    // Tag 5 is the one whose listing is the farrowings.
    previas.clique[1] = [&](TfvdFormPreview2002& p) { ClicaArea(p, figura(p.Documento(), 5)); };
    // Runs in the preview of the farrowings, while the performance report is still open beneath
    // it, and so leads to the third document.
    previas.clique[2] = [&](TfvdFormPreview2002& p) {
        const auto links = AreasDe(p.Documento(), QStringLiteral("LinkMatriz"));
        ASSERT_FALSE(links.isEmpty());
        ClicaArea(p, links.first());
    };
    previas.Liga(f);
    f.btVisualizar->click();
    ProcessaJanelaRelManejo();
    ASSERT_EQ(previas.docs.size(), 3) << mensagens.join('|').toStdString();

    const TDocumentoRelatorio& partos = previas.docs.at(1);
    const QString t = TextoDoPdf(partos, pasta.filePath(QStringLiteral("partos.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("Partos"))) << t.toStdString();
    // The total printed at the end has to agree with the number of rows counted next.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Total de registros:\\s*15")))) << t.toStdString();
    const auto datas = ItensDe(partos, QStringLiteral("DataInicio"));
    ASSERT_EQ(datas.size(), 15);
    for (const TItemPagina* d : datas) {
        // the listing prints the farm's calendar dates, two-digit years
        const QDate dia = QDate::fromString(d->texto, QStringLiteral("dd/MM/yy")).addYears(100);
        EXPECT_TRUE(dia >= kInicio && dia <= kFim) << d->texto.toStdString();
    }
    // The born alive are added up row by row, so a farrowing listed twice or with the wrong figure
    // shows even when the count of rows is right.
    int vivos = 0;
    for (const TItemPagina* v : ItensDe(partos, QStringLiteral("nuVivo"))) vivos += v->texto.toInt();
    EXPECT_EQ(vivos, 171);
    EXPECT_EQ(CabecalhosDoNivel(partos, QStringLiteral("2")), partos.NumPaginas());

    // the card inside the list: names of the second level, its title while it shows, then back
    const TDocumentoRelatorio& ficha = previas.docs.at(2);
    // Each level has its own header names: the card opened from the list must use those ending in
    // 3 and none of those ending in 2.
    EXPECT_EQ(CabecalhosDoNivel(ficha, QStringLiteral("3")), ficha.NumPaginas());
    EXPECT_EQ(CabecalhosDoNivel(ficha, QStringLiteral("2")), 0);
    EXPECT_EQ(previas.titulos, (QStringList{QString(), QStringLiteral("Partos"), QStringLiteral("Ficha da Matriz")}));
    // The previews close from the inside out. When the card closes, the title goes back to
    // "Partos", and when the list closes it becomes empty again.
    EXPECT_EQ(previas.titulosDepois, (QStringList{QStringLiteral("Partos"), QString()}));
    EXPECT_TRUE(f.TituloHiperlink.isEmpty());
    // Each linked report raises the depth while it is open. It must be back at 0, or the next
    // report would take the header names of a deeper level.
    EXPECT_EQ(f.ProfundidadeHiperlink, 0);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

// The reproduction performance previewed and its coverings opened from the preview: both land in
// the recent documents, each under its own title (the linked one has no program name to cut).
TEST_F(LinksDesempenhoRelManejo, ODesempenhoEAsCoberturasAbertasDeleVaoAosDocumentosComSeusNomes) {
    // The window is built here because the shared helper goes to the maternity page, and this test
    // needs the reproduction one.
    dono = std::make_unique<QWidget>();
    janela = new TfmrRelManejo(dono.get());
    dono->show();
    ProcessaJanelaRelManejo();
    TfmrRelManejo& f = *janela;
    f.btReproducao->click();
    ProcessaJanelaRelManejo();
    f.SelecionaItem(13);
    ProcessaJanelaRelManejo();
    ASSERT_EQ(f.ItemID(), 13);
    f.edInicioDesempenho->SetData(kInicio);
    f.edFimDesempenho->SetData(kFim);
    f.rgTipoRelatorioDesempRep->Botoes().at(0)->click();
    TPrevias previas;
    // Tag 1 opens the coverings.
    previas.clique[1] = [&](TfvdFormPreview2002& p) { ClicaArea(p, figura(p.Documento(), 1)); };
    previas.Liga(f);
    f.btVisualizar->click();
    ProcessaJanelaRelManejo();
    ASSERT_EQ(previas.docs.size(), 2) << mensagens.join('|').toStdString();
    EXPECT_EQ(previas.titulos, (QStringList{QString(), QStringLiteral("Coberturas")}));

    QStringList nomes, titulos;
    // The history is kept by user and company, so it is read with those of the running
    // application. Column 0 is the code of the row and column 1 the name shown.
    QSqlQuery q = THistoricoRelatorioBanco(r.Conexao()).SelectHistorico(vdAplicacao.GetUsuario().toInt(), vdAplicacao.GetEmpresa().toInt());
    QList<int> ids;
    while (q.next()) {
        ids << q.value(0).toInt();
        nomes << q.value(1).toString();
    }
    // the linked report closes first; each row keeps the pages of its own report
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Coberturas"), QStringLiteral("Desempenho da Reprodução")}));
    // Reads back the stored pages of each row. Right names alone would not show that the two
    // reports had kept their own contents.
    for (int id : ids) {
        QSqlQuery b = r.Conexao().Executa(QStringLiteral("SELECT BLOBRELATORIO FROM EMRHISTORICORELATORIO WHERE CDHISTORICORELATORIO = %1").arg(id));
        ASSERT_TRUE(b.next());
        titulos << TDocumentoRelatorio::Desserializa(b.value(0).toByteArray()).titulo;
    }
    EXPECT_EQ(titulos, (QStringList{previas.docs.at(1).titulo, previas.docs.at(0).titulo}));
    // The two titles have to differ, or the comparison above would pass with the contents swapped.
    EXPECT_NE(previas.docs.at(0).titulo, previas.docs.at(1).titulo);
}

// The herd movement's totals open their listings: the sows' deaths of the year are D's (1004,
// died 10/12/2025), not the culled and sold B's.
TEST_F(LinksDesempenhoRelManejo, OsTotaisDaMovimentacaoAbremSuasListagens) {
    dono = std::make_unique<QWidget>();
    janela = new TfmrRelManejo(dono.get());
    dono->show();
    ProcessaJanelaRelManejo();
    TfmrRelManejo& f = *janela;
    f.btGeral->click();
    ProcessaJanelaRelManejo();
    f.SelecionaItem(77);
    ProcessaJanelaRelManejo();
    ASSERT_EQ(f.ItemID(), 77);
    f.edInicioMovimentacao->SetData(kInicio);
    f.edFimMovimentacao->SetData(kFim);
    TPrevias previas;
    QList<int> codigos;
    previas.clique[1] = [&](TfvdFormPreview2002& p) {
        // Gathers the keys of the first page before the click, to be checked once the preview has
        // closed.
        for (const TAreaClicavel& a : p.Documento().paginas.at(0).areas) codigos << a.chave;
        // Code 16 is the deaths of sows, the one given to order 2 in the death column.
        ClicaArea(p, figura(p.Documento(), 16));
    };
    previas.Liga(f);
    f.btVisualizar->click();
    ProcessaJanelaRelManejo();
    // every link column of the sows' row carries its code
    EXPECT_TRUE(codigos.contains(11) && codigos.contains(16) && codigos.contains(19) && codigos.contains(22)) << ::testing::PrintToString(codigos);
    ASSERT_EQ(previas.docs.size(), 2) << mensagens.join('|').toStdString();
    const QString t = TextoDoPdf(previas.docs.at(1), pasta.filePath(QStringLiteral("mortes.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("Mortes de Matrizes"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("1004"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("10/12/25"))) << t.toStdString();
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("1002"))) << t.toStdString();
    // One death in the year, so the list must hold exactly one animal.
    EXPECT_EQ(ItensDe(previas.docs.at(1), QStringLiteral("cdAnimal")).size(), 1);
    // a total without a listing (the boars' culls, none) is plain; "-" and empty totals are no links
    for (const TItemPagina* i : ItensDe(previas.docs.at(0), QStringLiteral("Morte")))
        EXPECT_EQ(i->sublinhado, !i->texto.trimmed().isEmpty() && i->texto.trimmed() != QLatin1String("-")) << i->texto.toStdString();
}

// A listing without rows: the warning, no preview, nothing of the linked report left on the window.
TEST_F(LinksDesempenhoRelManejo, UmaListagemVaziaAvisaENaoDeixaNadaNaJanela) {
    TfmrRelManejo& f = desempenhoMaternidade();
    TPrevias previas;
    previas.Liga(f);
    // Kept to prove that the title of the main report is put back although the linked one never
    // gets to a preview.
    const QString tituloAntes = f.Base().TituloRelatorio;
    // Calls the listing directly, without a click, for a year in which the farm has no farrowings.
    // Tag 5 does have a listing, so the warning comes from the lack of rows.
    f.ListaEventosDesempenho(std::make_unique<TvdQuery>(&r.Conexao()), 5, false, {}, {}, {}, {}, {}, {}, {}, QDate(2020, 1, 1),
                             QDate(2020, 12, 31));
    EXPECT_TRUE(previas.docs.isEmpty());
    EXPECT_EQ(mensagens, QStringList{msgSelecaoSemInformacao});
    EXPECT_TRUE(f.TituloHiperlink.isEmpty());
    EXPECT_EQ(f.Base().TituloRelatorio, tituloAntes);
    EXPECT_EQ(f.ProfundidadeHiperlink, 0);
    // a tag of no listing opens nothing and says nothing
    mensagens.clear();
    // These calls use the period that does have data, so the silence comes from the tag and not
    // from an empty result. Tag 0 lies below the first listing and 150 between the last death tag
    // and the stock adjustment.
    f.ListaEventosDesempenho(std::make_unique<TvdQuery>(&r.Conexao()), 0, false, {}, {}, {}, {}, {}, {}, {}, kInicio, kFim);
    f.ListaEventosDesempenho(std::make_unique<TvdQuery>(&r.Conexao()), 150, false, {}, {}, {}, {}, {}, {}, {}, kInicio, kFim);
    EXPECT_TRUE(previas.docs.isEmpty());
    EXPECT_TRUE(mensagens.isEmpty());
}

// A user refused access item 333 gets no sales listing; the other listings stay open to him.
TEST_F(LinksDesempenhoRelManejo, SemOItem333AsVendasSaoRecusadasEOsPartosNao) {
    TfmrRelManejo& f = desempenhoMaternidade();
    // The user is changed after the window is built, so the permission must be looked up when the
    // listing is asked for.
    vdAplicacao.SetUsuario(QStringLiteral("77"));
    r.Conexao().ExecutaComando(QStringLiteral("INSERT INTO evdAcessoUsuario (cdUsuario, cdItemAcesso, flPermissao) VALUES (77, 333, 'N')"));
    TPrevias previas;
    previas.Liga(f);
    // One tag from each kind of sale. The message is cleared in each pass, so the three refusals
    // are counted one by one.
    for (const int tag : {52, 73, 83}) {
        SCOPED_TRACE(tag);
        mensagens.clear();
        f.ListaEventosDesempenho(std::make_unique<TvdQuery>(&r.Conexao()), tag, true, {}, {}, {}, {}, {}, {}, {}, kInicio, kFim);
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("Usuário sem permissão de acesso ao relatório do hiperlink.")});
        EXPECT_TRUE(previas.docs.isEmpty());
        // A refusal must come before the link title is set, or must undo it.
        EXPECT_TRUE(f.TituloHiperlink.isEmpty());
    }
    mensagens.clear();
    // The farrowings need no access item, so the same user gets them, which shows that the refusal
    // is tied to the sales and not to the user as a whole.
    f.ListaEventosDesempenho(std::make_unique<TvdQuery>(&r.Conexao()), 5, false, {}, {}, {}, {}, {}, {}, {}, kInicio, kFim);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    ASSERT_EQ(previas.docs.size(), 1);
    EXPECT_EQ(previas.titulos, QStringList{QStringLiteral("Partos")});
}

// ---------------------------------------------------------------- the tag table

struct CasoTag {
    const char* nome;
    int tag;
    // True for the general report and false for the performance reports. Some tags change their
    // filters with it.
    bool geral;
    const char* sps;
    const char* sistema;
    // The last phase a lot goes through on the farm. It decides the phase of the declassified
    // animals when the farm is a producing unit.
    int ultimaFase;
    TConsultaEventos consulta;
    const char* modelo;
    const char* titulo;
    // Empty when the listing is open to any user. The rows of sales ask for 333.
    const char* itemAcesso;
    // Kept as text. An empty value means that the listing is not limited to a phase, which is not
    // the same as the "0" expected for tag 53 under system D.
    const char* fase;
    // Separates the two ration listings of the maternity, which share phase 2: M for the sows and
    // L for the piglets.
    const char* modo;
};

void PrintTo(const CasoTag& c, std::ostream* os) { *os << c.nome; }

class ListaEventosPorTagTabela : public ::testing::TestWithParam<CasoTag> {};

TEST_P(ListaEventosPorTagTabela, QueryModeloTituloEAcesso) {
    const CasoTag& k = GetParam();
    TContextoListaEventos c;
    c.geral = k.geral;
    c.sps = QString::fromLatin1(k.sps);
    c.sistema = QString::fromLatin1(k.sistema);
    c.ultimaFaseLote = k.ultimaFase;
    // Each term has a code, a singular and a plural. "Compra de Leitoa" takes the singular and
    // "Mortes de Leitoas" the plural, so both forms are needed.
    c.marra = {QStringLiteral("L"), QStringLiteral("Leitoa"), QStringLiteral("Leitoas")};
    c.reprodutor = {QStringLiteral("R"), QStringLiteral("Reprodutor"), QStringLiteral("Reprodutores")};
    const TListaEventosDesempenho l = ListaEventosPorTag(k.tag, c);
    EXPECT_EQ(l.consulta, k.consulta);
    EXPECT_EQ(l.modelo, QString::fromLatin1(k.modelo));
    // Titles hold accented letters and are read as UTF-8. Read as Latin-1, "Repetições de Cio"
    // would not match.
    EXPECT_EQ(l.titulo, QString::fromUtf8(k.titulo));
    EXPECT_EQ(l.itemAcesso, QString::fromLatin1(k.itemAcesso));
    EXPECT_EQ(l.fase, QString::fromLatin1(k.fase));
    EXPECT_EQ(l.modoMaternidade, QString::fromLatin1(k.modo));
}

using C = TConsultaEventos;
// In the lot ranges the last digit is the phase: 34 is a purchase in phase 4, 46 a death in phase
// 6, 76 a normal sale in phase 6. The ration tags count from 61, so 64 is phase 3 and 70 phase 9,
// but 61 is phase 1, and 62 and 63 are both phase 2. Tag 53 gives phase 3 under system C and 0
// under D. Tag 84 under U depends on the application system: phase 7 with "10", phase 4 with "12".
// Tags 0, 40 and 110 lie outside the ranges and must give nothing.
INSTANTIATE_TEST_SUITE_P(
    Tags, ListaEventosPorTagTabela,
    ::testing::Values(
        CasoTag{"Coberturas", 1, false, "C", "10", 6, C::Coberturas, "mrCoberturas.rtm", "Coberturas", "", "", ""},
        CasoTag{"RepeticoesDeCio", 3, false, "C", "10", 6, C::Ocorrencias, "mrRepCioAborto.rtm", "Repetições de Cio", "", "", ""},
        CasoTag{"FalsaPrenhez", 24, false, "C", "10", 6, C::Ocorrencias, "mrRepCioAborto.rtm", "Falsa Prenhez", "", "", ""},
        CasoTag{"Partos", 5, false, "C", "10", 6, C::Partos, "mrPartos.rtm", "Partos", "", "", ""},
        CasoTag{"DesmamesMaeDeLeite", 7, false, "C", "10", 6, C::Desmames, "mrDesmames.rtm", "Desmames mãe de leite", "", "", ""},
        CasoTag{"MortesRelacionadasAoDesmame", 8, false, "C", "10", 6, C::MortesMaternidade, "mrMorteMaternidade.rtm",
                "Mortes relacionado ao desmame", "", "2", ""},
        CasoTag{"CompraDeMarraNoTermoDaGranja", 10, true, "C", "10", 6, C::EntradaMatrizes, "mrEntradaMatriz.rtm", "Compra de Leitoa", "",
                "", ""},
        CasoTag{"EntradaDeReprodutor", 12, false, "C", "10", 6, C::EntradaReprodutores, "mrEntradaReprodutor.rtm", "Entrada de Reprodutor",
                "", "", ""},
        CasoTag{"MortesDeMarrasNuncaDescartadas", 15, false, "C", "10", 6, C::Ocorrencias, "mrOcorrencias.rtm", "Mortes de Leitoas", "", "", ""},
        CasoTag{"MortesDeReprodutoresDescartados", 113, false, "C", "10", 6, C::Ocorrencias, "mrOcorrencias.rtm", "Mortes de Reprodutores",
                "", "", ""},
        CasoTag{"VendasDeReprodutores", 23, false, "C", "10", 6, C::VendaAnimais, "mrVendaReprodutor.rtm", "Vendas de Reprodutores", "", "",
                ""},
        CasoTag{"CompraDeLotesDaCreche", 34, false, "C", "10", 6, C::ValoresGeraisAnimal, "mrGeralLote.rtm", "Compra", "", "4", ""},
        CasoTag{"MorteDeLotesDaTerminacao", 46, false, "C", "10", 6, C::MortesMaternidade, "mrMortePlantel.rtm", "Morte", "", "6", ""},
        CasoTag{"VendaDaPreCrecheCicloCompleto", 52, false, "C", "10", 6, C::ValoresGeraisAnimal, "mrGeralLote.rtm", "Venda", "333", "2", ""},
        CasoTag{"VendaDaPreCrecheDesmameSegregado", 53, false, "D", "10", 6, C::ValoresGeraisAnimal, "mrGeralLote.rtm", "Venda", "333", "0",
                ""},
        CasoTag{"VendaDaPreCrecheCicloCompletoFase3", 53, false, "C", "10", 6, C::ValoresGeraisAnimal, "mrGeralLote.rtm", "Venda", "333", "3",
                ""},
        CasoTag{"RacaoDaReproducao", 61, false, "C", "10", 6, C::ConsumoRacao, "mrLancRacao2.rtm", "Consumo de Ração", "", "1", ""},
        CasoTag{"RacaoDasMatrizesNaMaternidade", 62, false, "C", "10", 6, C::ConsumoRacao, "mrLancRacao2.rtm", "Consumo de Ração", "", "2", "M"},
        CasoTag{"RacaoDosLeitoesNaMaternidade", 63, false, "C", "10", 6, C::ConsumoRacao, "mrLancRacao2.rtm", "Consumo de Ração", "", "2", "L"},
        CasoTag{"RacaoDaPreCreche", 64, false, "C", "10", 6, C::ConsumoRacao, "mrLancRacao3.rtm", "Consumo de Ração", "", "3", ""},
        CasoTag{"RacaoDaFase9", 70, false, "C", "10", 6, C::ConsumoRacao, "mrLancRacao3.rtm", "Consumo de Ração", "", "9", ""},
        CasoTag{"VendaNormalDaTerminacao", 76, true, "C", "10", 6, C::ValoresGeraisAnimal, "mrGeralLote.rtm", "Venda Normal", "333", "6", ""},
        CasoTag{"DesclassificacaoUnidadeProdutoraNaUltimaFase", 86, true, "U", "10", 6, C::ValoresGeraisAnimal, "mrGeralLote.rtm",
                "Desclassificação", "", "6", ""},
        CasoTag{"DesclassificacaoUnidadeProdutoraAntesDaUltimaFase", 84, true, "U", "10", 6, C::ValoresGeraisAnimal, "mrGeralLote.rtm",
                "Desclassificação", "", "7", ""},
        CasoTag{"VendaDesclassificadosEmOutroSistema", 84, true, "U", "12", 6, C::ValoresGeraisAnimal, "mrGeralLote.rtm",
                "Venda Desclassificados", "333", "4", ""},
        CasoTag{"OutrasSaidas", 95, true, "C", "10", 6, C::ValoresGeraisAnimal, "mrGeralLote.rtm", "Outras saídas", "", "5", ""},
        CasoTag{"MortesDaRecria", 105, true, "C", "10", 6, C::MortesMaternidade, "mrMortePlantel.rtm", "Morte", "", "5", ""},
        CasoTag{"AcertoDeEstoqueDaMaternidade", 200, false, "C", "10", 6, C::MovimentosLoteFase, "mrAcertoEstoqueMaternidade.rtm",
                "Acerto de Estoque", "", "2", ""},
        CasoTag{"SemListagemZero", 0, false, "C", "10", 6, C::Nenhuma, "", "", "", "", ""},
        CasoTag{"SemListagemEntreFaixas", 40, false, "C", "10", 6, C::Nenhuma, "", "", "", "", ""},
        CasoTag{"SemListagemDepoisDasMortes", 110, false, "C", "10", 6, C::Nenhuma, "", "", "", "", ""}),
    [](const ::testing::TestParamInfo<CasoTag>& i) { return std::string(i.param.nome); });

// The switches a tag passes beyond the table's columns.
TEST(ListaEventosPorTag, FiltrosPassadosPorTag) {
    // One context is used throughout and changed along the way, so the order of the checks
    // matters: moving one past a change of geral or hospital alters what it proves.
    TContextoListaEventos c;
    c.hospital = true;
    c.lotesFechados = true;
    // the purchases include the hospital always and are never limited to closed lots
    EXPECT_TRUE(ListaEventosPorTag(33, c).hospital);
    c.hospital = false;
    // Asked again with the switch off. With it on, a listing that merely copied the switch would
    // pass as well.
    EXPECT_TRUE(ListaEventosPorTag(33, c).hospital);
    EXPECT_FALSE(ListaEventosPorTag(33, c).lotesFechados);
    // deaths 43-49 by date only; 103-109 follow the closed-lot mode
    EXPECT_FALSE(ListaEventosPorTag(44, c).lotesFechados);
    // Tags 44 and 104 are both deaths in phase 4. They differ in this filter, which is why the two
    // ranges exist side by side.
    EXPECT_TRUE(ListaEventosPorTag(104, c).lotesFechados);
    // gilt purchases: any cycle from the performance reports, cycle 0 only from the general one
    EXPECT_EQ(ListaEventosPorTag(10, c).cicloEntrada, -1);
    c.geral = true;
    EXPECT_EQ(ListaEventosPorTag(10, c).cicloEntrada, 0);
    // Sows bought in the general report start at cycle 1, so tags 10 and 11 split the same
    // purchases without counting an animal twice.
    EXPECT_EQ(ListaEventosPorTag(11, c).cicloEntrada, 1);
    // weanings from the general report count partial weanings by the final one
    EXPECT_TRUE(ListaEventosPorTag(6, c).parciaisDeDesmamadas);
    // Back to the performance reports, so that the checks below run without the rules of the
    // general one.
    c.geral = false;
    EXPECT_FALSE(ListaEventosPorTag(6, c).parciaisDeDesmamadas);
    // deaths and culls of gilts split by the cull: 15 never culled, 111 culled; 18 either
    EXPECT_EQ(ListaEventosPorTag(15, c).descartadas, QStringLiteral("N"));
    EXPECT_EQ(ListaEventosPorTag(111, c).descartadas, QStringLiteral("S"));
    EXPECT_EQ(ListaEventosPorTag(15, c).categoria, QStringLiteral("L"));
    // An empty value leaves the cull out of the filter, unlike "N", which asks for gilts never
    // culled.
    EXPECT_TRUE(ListaEventosPorTag(18, c).descartadas.isEmpty());
    // pregnant sows' culls and deaths count only occurrences tied to a covering
    EXPECT_TRUE(ListaEventosPorTag(25, c).ocorrenciasCoberturas);
    EXPECT_FALSE(ListaEventosPorTag(3, c).ocorrenciasCoberturas);
    // the nurse sows' weanings have no room filter
    EXPECT_FALSE(ListaEventosPorTag(7, c).sala);
    EXPECT_TRUE(ListaEventosPorTag(6, c).sala);
}

// ---------------------------------------------------------------- the codes of the draw handlers

struct CasoCodigo {
    const char* nome;
    TLinkMovimentacao coluna;
    // The order number of the row in the movement report, which tells the kind of animal or the
    // lot phase the total belongs to.
    int ordem2;
    // The tag of the listing the total opens, or 0 where the total is not a link.
    int codigo;
};
void PrintTo(const CasoCodigo& c, std::ostream* os) { *os << c.nome; }

class CodigoLinkMovimentacaoTabela : public ::testing::TestWithParam<CasoCodigo> {};

TEST_P(CodigoLinkMovimentacaoTabela, CodigoPelaOrdem2) {
    EXPECT_EQ(CodigoLinkMovimentacao(GetParam().coluna, GetParam().ordem2), GetParam().codigo);
}

using M = TLinkMovimentacao;
// Orders 0, 2 and 4 are gilts, sows and boars, and 1, 3 and 5 the same animals once culled. Sales
// therefore link from the odd orders, while purchases and culls link from the even ones. Lot rows
// start at 90 and add their phase to the base of the column: order 94 gives 34 in purchases and 44
// in deaths, and 96 gives 56 in sales. Order 92 is a case apart, with 9 for deaths and no link for
// culls.
INSTANTIATE_TEST_SUITE_P(
    Movimentacao, CodigoLinkMovimentacaoTabela,
    ::testing::Values(CasoCodigo{"CompraMarras", M::Compra, 0, 10}, CasoCodigo{"CompraMatrizes", M::Compra, 2, 11},
                      CasoCodigo{"CompraReprodutores", M::Compra, 4, 12}, CasoCodigo{"CompraSemLinkOrdem1", M::Compra, 1, 0},
                      CasoCodigo{"CompraLotesCreche", M::Compra, 94, 34}, CasoCodigo{"CompraAntesDosLotes", M::Compra, 91, 0},
                      CasoCodigo{"ReposicaoFemeas", M::Reposicao, 0, 13}, CasoCodigo{"ReposicaoMachos", M::Reposicao, 4, 14},
                      CasoCodigo{"ReposicaoSemLink", M::Reposicao, 2, 0}, CasoCodigo{"MorteMarras", M::Morte, 0, 15},
                      CasoCodigo{"MorteMarrasDescartadas", M::Morte, 1, 111}, CasoCodigo{"MorteMatrizes", M::Morte, 2, 16},
                      CasoCodigo{"MorteMatrizesDescartadas", M::Morte, 3, 112}, CasoCodigo{"MorteReprodutores", M::Morte, 4, 17},
                      CasoCodigo{"MorteReprodutoresDescartados", M::Morte, 5, 113}, CasoCodigo{"MorteMaternidade", M::Morte, 92, 9},
                      CasoCodigo{"MorteLotesCreche", M::Morte, 94, 44}, CasoCodigo{"MorteSemLink", M::Morte, 6, 0},
                      CasoCodigo{"DescarteMarras", M::Descarte, 0, 18}, CasoCodigo{"DescarteMatrizes", M::Descarte, 2, 19},
                      CasoCodigo{"DescarteReprodutores", M::Descarte, 4, 20}, CasoCodigo{"DescarteSemLink", M::Descarte, 92, 0},
                      CasoCodigo{"VendaMarras", M::Venda, 1, 21}, CasoCodigo{"VendaMatrizes", M::Venda, 3, 22},
                      CasoCodigo{"VendaReprodutores", M::Venda, 5, 23}, CasoCodigo{"VendaLotesTerminacao", M::Venda, 96, 56},
                      CasoCodigo{"VendaSemLinkOrdem0", M::Venda, 0, 0}),
    [](const ::testing::TestParamInfo<CasoCodigo>& i) { return std::string(i.param.nome); });

TEST(CodigosLinkRelManejo, SaidasDoMirelGeralRacaEChaveDoLote) {
    // The kind of exit picks the range and the phase is added to it: kind 1 in phase 6 is 70 + 6 =
    // 76, and kind 4 in phase 3 is 100 + 3 = 103. Kind 5 has no range and gives 0, which is no
    // link.
    EXPECT_EQ(CodigoSaidaMirelGeral(1, 6), 76);
    EXPECT_EQ(CodigoSaidaMirelGeral(2, 4), 84);
    EXPECT_EQ(CodigoSaidaMirelGeral(3, 5), 95);
    EXPECT_EQ(CodigoSaidaMirelGeral(4, 3), 103);
    EXPECT_EQ(CodigoSaidaMirelGeral(5, 3), 0);
    // The position is added to 61, so 0 opens the reproduction ration and 2 that of the piglets in
    // the maternity.
    EXPECT_EQ(CodigoLinkRacao(2), 63);
    EXPECT_EQ(CodigoLinkRacao(0), 61);
    // "Lotes na granja": phase 3, lot 25 carries 325 and opens lot 25 of phase 3
    EXPECT_EQ(ChaveLinkLote(80, 3, 25), 325);
    // The key is split again: 325 gives phase 3 and lot 25. The phase of the button, 4, is passed
    // as well and must be ignored for this item.
    EXPECT_EQ(FaseLoteDoLink(80, 325, 4), (std::pair<int, int>{3, 25}));
    // elsewhere the lot code, the phase of the button
    EXPECT_EQ(ChaveLinkLote(31, 3, 25), 25);
    // For other items the key is just the lot, so the phase has to come from the button.
    EXPECT_EQ(FaseLoteDoLink(31, 25, 4), (std::pair<int, int>{4, 25}));
    // a lot without a positive code keeps its own key
    EXPECT_EQ(ChaveLinkLote(80, 3, -1), -1);
    EXPECT_EQ(AnoSemanaDaChave(202607), (std::pair<int, int>{2026, 7}));
    // The first four digits are the year and the rest is the week, which may have one digit.
    // Dividing by 100 would split 20247 into 202 and 47.
    EXPECT_EQ(AnoSemanaDaChave(20247), (std::pair<int, int>{2024, 7}));
    EXPECT_EQ(AnoSemanaDaChave(202452), (std::pair<int, int>{2024, 52}));
}

}  // namespace

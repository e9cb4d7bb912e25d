// The favourite star and the entry points the dashboard drives the report centre by, used on the
// herd fixture as a user would: the star clicked, the stored rows read back, the reports previewed.
#include "reports/centre/FavoritosRelManejo.h"

#include "core/db/vdConnection.h"
#include "reportengine/base/Broadcast.h"
#include "support/PdfTeste.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "JanelaRelManejoTeste.h"

namespace {

// Counts the favourite broadcasts it receives.
class Receptor : public QObject {
public:
    int favoritos = 0;
    // The type is compared first, so the cast is reached only for a TMensagemBroadcast. Every
    // event still goes on to QObject, counted or not.
    bool event(QEvent* e) override {
        if (e->type() == TMensagemBroadcast::Tipo() && static_cast<TMensagemBroadcast*>(e)->Mensagem == kMsgFavoritosAlterados)
            ++favoritos;
        return QObject::event(e);
    }
};

// Fixture for favourites and dashboard launches. It acts as user 7 and listens to broadcasts; the
// helpers choose reports, click the star, read the stored rows and turn a captured preview into
// text.
class FavoritosRelManejo : public TJanelaRelManejoTeste {
protected:
    void SetUp() override {
        TJanelaRelManejoTeste::SetUp();
        // The current user belongs to the application object, not to the window, so it is saved
        // here and put back in TearDown; otherwise user 7 would leak into later tests.
        usuarioSalvo = vdAplicacao.GetcdUsuario();
        vdAplicacao.SetUsuario(QStringLiteral("7"));
        Broadcast().Registra(&receptor);
    }
    void TearDown() override {
        vdAplicacao.SetUsuario(usuarioSalvo);
        TJanelaRelManejoTeste::TearDown();
    }
    // The star is a QLabel, which has no click signal, so the mouse release is sent to it
    // directly. sendEvent delivers at once and does not take ownership, which is why the event can
    // live on the stack.
    static void clicaEstrela(QLabel* estrela) {
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(estrela, &solta);
        ProcessaJanelaRelManejo();
    }
    // The star the window shows for the selected report.
    QLabel* estrelaVisivel(TfmrRelManejo& f) {
        // isVisibleTo asks whether the star would show if the window did, so the answer does not
        // depend on the window being on screen. Null means that neither star is offered.
        if (f.imEstrelaFavorita->isVisibleTo(&f)) return f.imEstrelaFavorita;
        return f.imEstrelaNormal->isVisibleTo(&f) ? f.imEstrelaNormal : nullptr;
    }
    // Reads the favourites of one farm and user, by default farm 1 and user 7, the pair the star
    // writes for in these tests. Ordering by report id keeps list comparisons stable.
    QList<QList<QVariant>> linhas(int empresa = 1, int usuario = 7) {
        QSqlQuery q = r.Conexao().Executa(
            QStringLiteral("SELECT cdRelatorio, nomeRelatorio, botaoTag, itemTree FROM emrRelatorioFavoritos WHERE cdEmpresa = %1 "
                           "AND cdUsuario = %2 ORDER BY cdRelatorio")
                .arg(empresa)
                .arg(usuario));
        QList<QList<QVariant>> l;
        while (q.next()) l.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()});
        return l;
    }
    // Presses the phase button first, then picks the report in that phase, processing events after
    // each step so that the next one sees a settled window. It returns void because ASSERT_EQ can
    // only be used in such a function.
    void escolhe(TfmrRelManejo& f, QAbstractButton* botao, int item) {
        botao->click();
        ProcessaJanelaRelManejo();
        f.SelecionaItem(item);
        ProcessaJanelaRelManejo();
        ASSERT_EQ(f.ItemID(), item);
    }
    // The registers as the event writers keep them: M2 empty since its wet-nurse weaning, M3 pregnant.
    void rebanhoDasListas() {
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'V', nuCiclos = 2, flEstadoReprodutivo = 'V' WHERE cdMatriz = %1").arg(r.M1));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1, flEstadoReprodutivo = 'V' WHERE cdMatriz = %1").arg(r.M2));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'G' WHERE cdMatriz = %1").arg(r.M3));
        // The summary rows repeat the cycle counts set above, 2 for M1 and 1 for M2. M3 gets 0 in
        // place of a farrowing, since she is still pregnant.
        r.InsereResumoMatriz(r.M1, r.CobM1C2b, r.PartoM1C2, 2);
        r.InsereResumoMatriz(r.M2, r.CobM2Ama, r.PartoM2Ama, 1);
        r.InsereResumoMatriz(r.M3, r.CobM3, 0, 1);
    }
    // The text of the previews the action opened (PDF read back); empty when none opened.
    QString previa(TfmrRelManejo& f, const std::function<void()>& acao) {
        // Reset on every call, so a preview from an earlier action cannot pass for one of this
        // action.
        previas = 0;
        // Takes the place of showing the preview: the document is kept in the fixture, to be
        // written as a PDF once the action is over. If several previews open, the last one is
        // read.
        f.MostraPreview = [this](TfvdFormPreview2002& p) {
            doc = p.Documento();
            ++previas;
        };
        acao();
        ProcessaJanelaRelManejo();
        if (!previas) return {};
        return TextoDoPdf(doc, pasta.filePath(QStringLiteral("relatorio.pdf")));
    }

    Receptor receptor;
    QString usuarioSalvo;
    // The directory and the PDF written in it are removed when the fixture is destroyed.
    QTemporaryDir pasta;
    TDocumentoRelatorio doc;
    int previas = 0;
};

TEST_F(FavoritosRelManejo, EstrelaMarcaEDesmarcaORelatorioDoUsuario) {
    TfmrRelManejo& f = abre();
    escolhe(f, f.btPrimeiro, 2);
    ASSERT_EQ(estrelaVisivel(f), f.imEstrelaNormal);
    int indice = 0;
    // Counts the nodes that come before the selected one as the iterator walks the tree, headings
    // included. The stored itemTree must equal this position.
    for (QTreeWidgetItemIterator it(f.TreeView1); *it && *it != f.TreeView1->currentItem(); ++it) ++indice;
    clicaEstrela(f.imEstrelaNormal);
    EXPECT_EQ(estrelaVisivel(f), f.imEstrelaFavorita);
    // The row holds the report id, its caption without surrounding spaces, the phase tag 0 and the
    // node position.
    EXPECT_EQ(linhas(), (QList<QList<QVariant>>{{2, f.TreeView1->currentItem()->text(0).trimmed(), 0, indice}}));
    EXPECT_TRUE(linhas(1, 8).isEmpty()) << "another user's favourites stay apart";
    EXPECT_EQ(receptor.favoritos, 1);
    // Chosen again later, the report shows as a favourite; the star unmarks it.
    escolhe(f, f.btPrimeiro, 3);
    EXPECT_EQ(estrelaVisivel(f), f.imEstrelaNormal);
    // The phase is still the first one, so selecting the item is enough to come back to the
    // report.
    f.SelecionaItem(2);
    ProcessaJanelaRelManejo();
    EXPECT_EQ(estrelaVisivel(f), f.imEstrelaFavorita);
    clicaEstrela(f.imEstrelaFavorita);
    EXPECT_EQ(estrelaVisivel(f), f.imEstrelaNormal);
    EXPECT_TRUE(linhas().isEmpty());
    // Marking and unmarking each send one broadcast.
    EXPECT_EQ(receptor.favoritos, 2);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

TEST_F(FavoritosRelManejo, SextoEntraESetimoRecebeOLimite) {
    // Five rows are stored without the window, so the star clicked on report 2 makes the sixth and
    // the one on report 3 would make the seventh.
    for (int item : {4, 5, 6, 7, 8}) MarcaFavoritoRelManejo(r.Conexao(), 1, 7, {item, QStringLiteral("R%1").arg(item), 0, item});
    // Another farm's and another user's rows do not count.
    MarcaFavoritoRelManejo(r.Conexao(), 2, 7, {9, QStringLiteral("Outra"), 0, 1});
    MarcaFavoritoRelManejo(r.Conexao(), 1, 8, {9, QStringLiteral("Outro"), 0, 1});
    TfmrRelManejo& f = abre();
    escolhe(f, f.btPrimeiro, 2);
    clicaEstrela(f.imEstrelaNormal);
    EXPECT_EQ(estrelaVisivel(f), f.imEstrelaFavorita);
    EXPECT_EQ(linhas().size(), 6);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    escolhe(f, f.btPrimeiro, 3);
    clicaEstrela(f.imEstrelaNormal);
    // The refusal shows in three places: the limit message, the star left normal and the count
    // still at 6.
    EXPECT_EQ(mensagens, QStringList{MensagemLimiteFavoritos()});
    EXPECT_EQ(estrelaVisivel(f), f.imEstrelaNormal);
    EXPECT_EQ(linhas().size(), 6);
    // The single broadcast comes from the accepted click; the rows stored directly through
    // MarcaFavoritoRelManejo add none to the count.
    EXPECT_EQ(receptor.favoritos, 1) << "a refused mark changes nothing to tell";
}

TEST_F(FavoritosRelManejo, AbreRelatorioPorItemVisualizaAsVaziasNaTela) {
    rebanhoDasListas();
    TfmrRelManejo& f = abre();
    // Starts from the first choice so that the caption checked below shows the launch itself moved
    // the filter to the empty sows.
    f.rgMatrizes->SetItemIndex(0);
    const QString t = previa(f, [&] { EXPECT_TRUE(f.AbreRelatorioPorItem(2)); });
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(f.CodigoFase(), 0);
    EXPECT_EQ(f.ItemID(), 2);
    // The ampersands mark keyboard shortcuts in the caption and are dropped before comparing.
    EXPECT_EQ(QString(f.rgMatrizes->Items().value(f.rgMatrizes->ItemIndex())).remove(QLatin1Char('&')),
              QStringLiteral("Apenas as matrizes vazias"));
    EXPECT_EQ(f.Base().Destino, QStringLiteral("Screen"));
    EXPECT_TRUE(t.contains(QStringLiteral("Vazias"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("102"))) << t.toStdString();
    // Looked for as a whole word, because a plain search would also match 103 inside a longer
    // number.
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("103"))) << "pregnant: " << t.toStdString();
}

// Each counter of the dashboard reaches its launcher on its phase, the maternity map with its title.
struct CasoItem {
    int item;
    int fase;
    // Name under which the launcher is registered; the test puts its own callback there.
    const char* lancador;
};
class ItensPainelRelManejo : public FavoritosRelManejo, public ::testing::WithParamInterface<CasoItem> {};

TEST_P(ItensPainelRelManejo, ChegaAoLancadorDoItem) {
    const CasoItem c = GetParam();
    TfmrRelManejo& f = abre();
    int chamadas = 0;
    QString titulo;
    // The callback stands in for the real launcher, so nothing is printed. Title and destination
    // are read inside it, as they are at the moment of the launch.
    f.RegistraLancador(QString::fromLatin1(c.lancador), [&](const TChamadaRelatorio&) {
        ++chamadas;
        titulo = f.TituloHiperlink;
        EXPECT_EQ(f.Base().Destino, QStringLiteral("Screen"));
    });
    EXPECT_TRUE(f.AbreRelatorioPorItem(c.item));
    // In these cases the phase equals the tens digit of the item: 3 is in phase 0, 25 in phase 2,
    // 71 in phase 7.
    EXPECT_EQ(f.CodigoFase(), c.fase);
    EXPECT_EQ(f.ItemID(), c.item);
    EXPECT_EQ(chamadas, 1) << mensagens.join('|').toStdString();
    if (c.item == 25) EXPECT_EQ(titulo, QStringLiteral("Mapa da Maternidade"));
}

INSTANTIATE_TEST_SUITE_P(Itens, ItensPainelRelManejo,
                         ::testing::Values(CasoItem{3, 0, "ImprimeListaMarras"}, CasoItem{22, 2, "ImprimePrevisaoPartos"},
                                           CasoItem{25, 2, "ImprimeMapaMaternidade"}, CasoItem{26, 2, "ImprimePrevisaoDesmames"},
                                           CasoItem{42, 4, "ImprimeLotesFase"}, CasoItem{71, 7, "ImprimeListaTarefas"}),
                         [](const auto& i) { return "Item" + std::to_string(i.param.item); });

TEST_F(FavoritosRelManejo, ItemForaDaArvoreDoUsuarioNaoImprime) {
    // The user may not open the maternity map.
    vdAplicacao.SetCheckSeguranca(true);
    // The rights are set before the window is opened, so they already hold when it is first used.
    vdAplicacao.SetListaAutorizacaoUsuario({QStringLiteral("fmrRelManejo-25-T")});
    TfmrRelManejo& f = abre();
    int chamadas = 0;
    // One counter serves all three launchers, so a refused item that printed a different report
    // would be noticed too.
    for (const char* lancador : {"ImprimeListaMatrizes", "ImprimeMapaMaternidade", "ImprimeFichaLoteDesmameSegregado"})
        f.RegistraLancador(QString::fromLatin1(lancador), [&](const TChamadaRelatorio&) { ++chamadas; });
    EXPECT_FALSE(f.AbreRelatorioPorItem(25));
    EXPECT_NE(f.ItemID(), 25);
    // The lot card of maternity exists only on weaning-segregated farms: this farm's tree lacks it.
    EXPECT_FALSE(f.AbreRelatorioPorItem(27));
    // Items the dashboard never passes are refused without a word.
    EXPECT_FALSE(f.AbreRelatorioPorItem(12));
    EXPECT_FALSE(f.AbreRelatorioPorItem(99));
    EXPECT_EQ(chamadas, 0);
    // Two messages for four refusals: items 25 and 27 are reported, 12 and 99 are not.
    EXPECT_EQ(mensagens, (QStringList{MensagemRelatorioIndisponivelPainel(), MensagemRelatorioIndisponivelPainel()}));
    // The favourite of a report the user lost opens nothing either.
    mensagens.clear();
    EXPECT_FALSE(AbreRelatorioFavorito(f, 25, 2, 5, QDate(2024, 1, 1), QDate(2024, 1, 31)));
    EXPECT_EQ(chamadas, 0);
    EXPECT_EQ(mensagens, QStringList{MensagemFavoritoIndisponivel()});
    // Another counter still prints.
    EXPECT_TRUE(f.AbreRelatorioPorItem(2));
    // Item 2 reaches the counting launcher, which shows that the zero above came from the refusals
    // and not from a callback that was never connected.
    EXPECT_EQ(chamadas, 1);
}

struct CasoDesempenho {
    // Phase number as the dashboard passes it. It is not the tens digit of the item: phase 0 leads
    // to item 13 and phase 1 to item 23.
    int fasePainel;
    bool lotesFechados;
    int item;
    // Expected as the first argument of the launcher.
    QChar tipo;
};
class DesempenhoPainelRelManejo : public FavoritosRelManejo, public ::testing::WithParamInterface<CasoDesempenho> {};

TEST_P(DesempenhoPainelRelManejo, VisualizaODesempenhoDoPeriodo) {
    const CasoDesempenho c = GetParam();
    TfmrRelManejo& f = abre();
    // The closed lots choice is set before the launch because it decides the item: with it on,
    // phase 4 must open item 44.
    f.rgOpcaoMirelGeral->SetItemIndex(c.lotesFechados ? 1 : 0);
    f.rgLotesFechados->SetItemIndex(0);
    const QDate inicio(2024, 3, 1), fim(2024, 5, 31);
    QList<TChamadaRelatorio> chamadas;
    TFiltrosRelManejo filtros;
    f.RegistraLancador(QStringLiteral("ImprimeDesempenho"), [&](const TChamadaRelatorio& ch) {
        chamadas << ch;
        // Read during the launch, so the dates compared are those the report would be run with.
        filtros = f.LeFiltros();
    });
    EXPECT_TRUE(f.VisualizaDesempenhoPainel(c.fasePainel, inicio, fim));
    EXPECT_EQ(f.ItemID(), c.item);
    // Fatal on purpose: the next line indexes the first call and needs it to exist.
    ASSERT_EQ(chamadas.size(), 1) << mensagens.join('|').toStdString();
    EXPECT_EQ(chamadas[0].argumentos.value(0).toChar(), c.tipo);
    EXPECT_EQ(filtros.inicio, inicio);
    EXPECT_EQ(filtros.fim, fim);
}

INSTANTIATE_TEST_SUITE_P(Fases, DesempenhoPainelRelManejo,
                         ::testing::Values(CasoDesempenho{0, false, 13, 'R'}, CasoDesempenho{1, false, 23, 'M'},
                                           CasoDesempenho{3, false, 33, 'L'}, CasoDesempenho{6, false, 63, 'L'},
                                           CasoDesempenho{4, true, 44, 'L'}),
                         [](const auto& i) {
                             // The suffix keeps the closed lots case recognisable, giving
                             // Fase4LotesFechados. Test names must be unique and hold no spaces or
                             // punctuation.
                             return "Fase" + std::to_string(i.param.fasePainel) + (i.param.lotesFechados ? "LotesFechados" : "");
                         });

TEST_F(FavoritosRelManejo, DesempenhoDeFaseQueOPainelNaoPassaNadaFaz) {
    TfmrRelManejo& f = abre();
    int chamadas = 0;
    f.RegistraLancador(QStringLiteral("ImprimeDesempenho"), [&](const TChamadaRelatorio&) { ++chamadas; });
    // Phases 2 and 7 have no performance report to open from the dashboard, so the call returns
    // false and the launcher stays untouched.
    EXPECT_FALSE(f.VisualizaDesempenhoPainel(2, QDate(2024, 1, 1), QDate(2024, 1, 31)));
    EXPECT_FALSE(f.VisualizaDesempenhoPainel(7, QDate(2024, 1, 1), QDate(2024, 1, 31)));
    EXPECT_EQ(chamadas, 0);
}

TEST_F(FavoritosRelManejo, FavoritoPreencheSoAsDatasVaziasEVisualiza) {
    TfmrRelManejo& f = abre();
    // The task list of Geral: its start already typed stays, its empty end takes the period's.
    escolhe(f, f.btGeral, 71);
    f.edInicioPlanilha->SetData(QDate(2024, 2, 1));
    f.edFimPlanilha->SetData(QDate());
    // Moves away to another phase, so opening the favourite has to return to Geral by itself and
    // the typed dates have to survive the change.
    escolhe(f, f.btPrimeiro, 2);
    QDate inicioLido, fimLido;
    int chamadas = 0;
    f.RegistraLancador(QStringLiteral("ImprimeListaTarefas"), [&](const TChamadaRelatorio&) {
        ++chamadas;
        const TFiltrosRelManejo filtros = f.LeFiltros();
        inicioLido = filtros.inicio;
        fimLido = filtros.fim;
    });
    // A stale node index: the stored id decides.
    EXPECT_TRUE(AbreRelatorioFavorito(f, 71, 7, 0, QDate(2024, 1, 1), QDate(2024, 6, 30)));
    EXPECT_EQ(f.ItemID(), 71);
    EXPECT_EQ(chamadas, 1) << mensagens.join('|').toStdString();
    // The typed 1 February wins over the period's 1 January, while the empty end takes 30 June.
    EXPECT_EQ(inicioLido, QDate(2024, 2, 1));
    EXPECT_EQ(fimLido, QDate(2024, 6, 30));
    // Both empty: both take the period.
    f.edInicioPlanilha->SetData(QDate());
    f.edFimPlanilha->SetData(QDate());
    // The same callback overwrites both dates, so the values below belong to this second launch.
    EXPECT_TRUE(AbreRelatorioFavorito(f, 71, 7, 0, QDate(2024, 1, 1), QDate(2024, 6, 30)));
    EXPECT_EQ(inicioLido, QDate(2024, 1, 1));
    EXPECT_EQ(fimLido, QDate(2024, 6, 30));
}

TEST_F(FavoritosRelManejo, FavoritoQueAArvoreNaoTemMaisNaoAbre) {
    TfmrRelManejo& f = abre();
    int chamadas = 0;
    f.RegistraLancador(QStringLiteral("ImprimeListaMatrizes"), [&](const TChamadaRelatorio&) { ++chamadas; });
    // Stored under another phase than the report's, or an id no tree holds.
    EXPECT_FALSE(AbreRelatorioFavorito(f, 2, 7, 3, QDate(2024, 1, 1), QDate(2024, 6, 30)));
    // Report 2 above exists but belongs to phase 0, not 7; here the phase is valid and the id is
    // not. Each refusal gives one message and no launch.
    EXPECT_FALSE(AbreRelatorioFavorito(f, 999, 0, 3, QDate(2024, 1, 1), QDate(2024, 6, 30)));
    EXPECT_EQ(chamadas, 0);
    EXPECT_EQ(mensagens, (QStringList{MensagemFavoritoIndisponivel(), MensagemFavoritoIndisponivel()}));
}

TEST_F(FavoritosRelManejo, FavoritoAbreAListaPelaDispatchDoVisualizar) {
    rebanhoDasListas();
    TfmrRelManejo& f = abre();
    // The same starting choice as in the test of the empty sows, but a favourite leaves it alone:
    // the list comes out headed "Ativas no Plantel".
    f.rgMatrizes->SetItemIndex(0);
    const QString t = previa(f, [&] { EXPECT_TRUE(AbreRelatorioFavorito(f, 2, 0, 1, QDate(2024, 1, 1), QDate(2024, 6, 30))); });
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Lista de Matrizes"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Ativas no Plantel"))) << t.toStdString();
}

}  // namespace

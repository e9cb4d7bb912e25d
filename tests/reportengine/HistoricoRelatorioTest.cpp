// Report history limits and window broadcast; the performance log's helpers.
#include "BancoRelatorios.h"

#include "reportengine/base/Broadcast.h"
#include "reportengine/base/HistoricoRelatorio.h"
#include "reportengine/base/LogPerformance.h"
#include "reportengine/base/RelatorioBase.h"
#include "reportengine/base/ConsultaParametros.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {

// A dashboard frame stand-in: records the broadcast messages it receives.
class Janela : public QObject {
public:
    // The type check is what makes the static_cast valid. Other events go on to QObject, which
    // handles its own, such as deferred deletion.
    bool event(QEvent* e) override {
        if (e->type() == TMensagemBroadcast::Tipo()) {
            auto* m = static_cast<TMensagemBroadcast*>(e);
            recebidas << qMakePair(m->Mensagem, m->Parametro1);
            return true;
        }
        return QObject::event(e);
    }
    // The message code and its first parameter, in order of arrival.
    QList<QPair<int, qint64>> recebidas;
};

class Historico : public TBancoRelatoriosTeste {
protected:
    // One page with one text equal to the title, so a stored document can be recognised by its
    // text alone.
    TDocumentoRelatorio documento(const QString& texto) {
        TDocumentoRelatorio d;
        d.titulo = texto;
        TPaginaRelatorio p;
        TItemPagina i;
        i.texto = texto;
        i.ret = QRectF(10, 10, 50, 5);
        p.itens << i;
        d.paginas << p;
        return d;
    }
    // Saves through the real path and checks that saving emptied the cache. The stored row gets
    // the letter R, which SiglaTipoDocumento gives for the final 0.
    void salva(const QString& nome) {
        TCacheReport cache;
        cache.Guarda(documento(nome));
        THistoricoRelatorio::SalvaRelatorio(Conexao(), cache, nome, 0);
        EXPECT_TRUE(cache.Vazio());
    }
    // Returns the codes of the permanent ("S") or ordinary ("N") rows in ascending order. The
    // tests take the first as the oldest.
    QList<int> codigos(const QString& permanente) {
        QList<int> r;
        QSqlQuery q = ExecutaComParametros(Conexao(),
                                           "SELECT CDHISTORICORELATORIO FROM EMRHISTORICORELATORIO WHERE FLPERMANENTE = :F "
                                           "ORDER BY CDHISTORICORELATORIO",
                                           {{"F", permanente}});
        while (q.next()) r << q.value(0).toInt();
        return r;
    }
};

}  // namespace

TEST_F(Historico, SixthDocumentPushesOutTheOldestAndTellsTheWindows) {
    Janela janela;
    Broadcast().Registra(&janela);
    Broadcast().Registra(&janela);  // once only
    for (int i = 1; i <= 5; ++i) salva(QStringLiteral("Relatório %1").arg(i));
    // Delivers the messages queued for this window, since no event loop runs here to do it. Five
    // saves must give five messages; if the second registration counted, there would be ten.
    QCoreApplication::sendPostedEvents(&janela);
    EXPECT_EQ(janela.recebidas.size(), 5);
    const QList<int> antes = codigos("N");
    ASSERT_EQ(antes.size(), 5);
    janela.recebidas.clear();
    salva("Relatório 6");
    QCoreApplication::sendPostedEvents(&janela);
    const QList<int> depois = codigos("N");
    EXPECT_EQ(depois.size(), 5);
    EXPECT_FALSE(depois.contains(antes.first()));
    // The removal is announced before the insertion and carries the code of the row that went
    // away.
    ASSERT_EQ(janela.recebidas.size(), 2);
    EXPECT_EQ(janela.recebidas[0], qMakePair(kMsgHistoricoExcluido, qint64(antes.first())));
    EXPECT_EQ(janela.recebidas[1].first, kMsgHistoricoInserido);
    // The stored row.
    QSqlQuery q = Conexao().Executa("SELECT CDUSUARIO, CDEMPRESA, DTREGISTRO, UUID, FLTPDOCUMENTO FROM EMRHISTORICORELATORIO "
                                    "WHERE NMRELATORIO = 'Relatório 6'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toString().size(), 19);
    // The stored text may come back padded with blanks, so it is trimmed before its last character
    // is checked.
    EXPECT_TRUE(q.value(3).toString().startsWith('{') && q.value(3).toString().trimmed().endsWith('}'));
    EXPECT_EQ(q.value(4).toString().trimmed(), "R");
}

TEST_F(Historico, BroadcastDropsWindowsThatAreGone) {
    Broadcast().Compacta();  // windows of earlier tests
    auto* j = new Janela;
    Broadcast().Registra(j);
    // Counted after registering and before the delete, so the expected drop of one is this window.
    // The clean-up above keeps dead windows of earlier tests from adding to it.
    const int antes = Broadcast().Quantidade();
    delete j;
    Broadcast().Envia(1126);
    EXPECT_EQ(Broadcast().Quantidade(), antes - 1);
}

TEST_F(Historico, KeptDocumentShowsAgainAsItWasPrinted) {
    salva("Fichas");
    const int id = codigos("N").first();
    THistoricoRelatorio h(Conexao());
    const auto doc = h.AbreRelatorio(id);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->Textos(0), QStringList{"Fichas"});
    // An unknown code gives an empty optional instead of an exception.
    EXPECT_FALSE(h.AbreRelatorio(id + 100).has_value());
    h.Renomeia(id, "Fichas de março");
    // 3 and 1 are the user and the company that the stored rows carry; column 1 of the result is
    // the report's name.
    QSqlQuery q = h.SelectHistorico(3, 1);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), "Fichas de março");
    h.Exclui(id);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM EMRHISTORICORELATORIO"), 0);
}

TEST_F(Historico, EmptyCacheKeepsNothing) {
    TCacheReport cache;
    THistoricoRelatorio::SalvaRelatorio(Conexao(), cache, "Nada", 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM EMRHISTORICORELATORIO"), 0);
}

TEST_F(Historico, SixthPermanentIsRefusedWithAMessage) {
    for (int i = 1; i <= 6; ++i) salva(QStringLiteral("R%1").arg(i));  // five stay
    THistoricoRelatorio h(Conexao());
    // The list of codes is read once, before any row is marked, so marking does not disturb the
    // loop. The limit is asked for with 0 to 4 permanent rows and must not be reached yet.
    for (int id : codigos("N")) {
        ASSERT_FALSE(h.LimitePermanentesAtingido(3, 1));
        h.MarcaPermanente(id, "S");
    }
    EXPECT_TRUE(m_mensagens.isEmpty());
    salva("R7");
    // Asking is what shows the message, so the call has a visible effect besides its result. The
    // earlier calls, below the limit, stayed silent.
    EXPECT_TRUE(h.LimitePermanentesAtingido(3, 1));
    ASSERT_EQ(m_mensagens.size(), 1);
    EXPECT_EQ(m_mensagens[0].first, TvdMsgType::vdmtInformativo);
    EXPECT_EQ(codigos("S").size(), 5);
    // Permanent rows do not count towards the five ordinary ones: R7 is kept beside them and
    // pushes nothing out.
    EXPECT_EQ(codigos("N").size(), 1);
}

// P was saved first and so has the lowest code. Were it unmarked before the clean-up, it would
// itself be the oldest ordinary row and be deleted; room has to be made first, at the cost of N1.
TEST_F(Historico, UnmarkingAPermanentWithFiveOrdinaryDeletesTheOldestOrdinaryFirst) {
    salva("P");
    const int permanente = codigos("N").first();
    THistoricoRelatorio h(Conexao());
    h.MarcaPermanente(permanente, "S");
    for (int i = 1; i <= 5; ++i) salva(QStringLiteral("N%1").arg(i));
    const QList<int> ordinarios = codigos("N");
    ASSERT_EQ(ordinarios.size(), 5);
    h.MarcaPermanente(permanente, "N");
    const QList<int> depois = codigos("N");
    EXPECT_EQ(depois.size(), 5);
    EXPECT_FALSE(depois.contains(ordinarios.first()));
    EXPECT_TRUE(depois.contains(permanente));
}

TEST_F(Historico, DocumentKindLetters) {
    EXPECT_EQ(THistoricoRelatorio::SiglaTipoDocumento(0), "R");
    EXPECT_EQ(THistoricoRelatorio::SiglaTipoDocumento(1), "F");
    EXPECT_EQ(THistoricoRelatorio::SiglaTipoDocumento(2), "G");
}

TEST_F(Historico, PerformanceRowsAreReadUnsentAndMarkedSent) {
    TLogPerformanceBanco log(Conexao());
    TLogPerformanceInfo info;
    info.nmRelatorio = "Teste";
    info.nmArquivoRTM = "x.rtm";
    // Grava receives the starting moment and measures up to now, so a start 1500 ms ago must be
    // logged as at least 1500. The check is a minimum because the call itself takes time.
    log.Grava(info, QDateTime::currentDateTime().addMSecs(-1500));
    log.Grava(info, QDateTime::currentDateTime());
    QSqlQuery q = log.SelectNaoEnviados();
    int n = 0;
    qint64 maior = 0;
    while (q.next()) ++n, maior = std::max(maior, q.value(4).toLongLong());
    EXPECT_EQ(n, 2);
    EXPECT_GE(maior, 1500);
    log.MarcaEnviados();
    // Marking changes the flag and keeps the rows: none is left to read as unsent, yet both are
    // still in the table.
    EXPECT_FALSE(log.SelectNaoEnviados().next());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM EVDLOGPERFORMANCE WHERE FLENVIADOORBIS = 'S'"), 2);
}

// A report must not fail because its timing could not be logged, so the missing table may not
// surface as an exception.
TEST_F(Historico, PerformanceWriteFailureIsSwallowed) {
    Conexao().ExecutaComando("DROP TABLE EVDLOGPERFORMANCE");
    TLogPerformanceBanco log(Conexao());
    EXPECT_NO_THROW(log.Grava(TLogPerformanceInfo(), QDateTime::currentDateTime()));
}

// Users 1 and 2 count. User 3 sits exactly on 180 seconds, which is already too old, and user 4 is
// recent but not flagged as logged in. The clock moves on before the count, so user 3 cannot slip
// back inside, while 170 leaves ten seconds to spare.
TEST_F(Historico, LoggedInUsersAreThoseSeenInTheLastThreeMinutesLess) {
    const QDateTime agora = QDateTime::currentDateTime();
    const struct {
        int usuario;
        const char* logado;
        qint64 segundosAtras;
    } usuarios[] = {{1, "S", 10}, {2, "S", 170}, {3, "S", 180}, {4, "N", 5}};
    for (const auto& u : usuarios)
        ExecutaComParametros(Conexao(), "INSERT INTO EVDUSUARIO (cdUsuario, flLogado, dtUltimoAcesso) VALUES (:U, :L, :D)",
                             {{"U", u.usuario}, {"L", QString(u.logado)}, {"D", agora.addSecs(-u.segundosAtras)}});
    EXPECT_EQ(TLogPerformanceBanco(Conexao()).ContaUsuariosLogados(), 2);
}

TEST(LogPerformance, DurationCountsHoursMinutesSecondsAndMilliseconds) {
    // 1 h is 3600000, 2 min 120000 and 3 s 3000; with the 456 ms that makes 3723456.
    EXPECT_EQ(TLogPerformanceBanco::DuracaoMilisegundos(QTime(1, 2, 3, 456)), 3723456);
    EXPECT_EQ(TLogPerformanceBanco::DuracaoMilisegundos(QTime(0, 0)), 0);
}

TEST_F(Historico, PrintedReportIsKeptAfterwardsAndAFailingHistoryDoesNotUndoThePrint) {
    struct Destino : TDestinoTeste {};
    // Handed over as a pointer and declared before base, so it is destroyed after it.
    Destino destino;
    TRelatorioBase base(Conexao());
    base.SetDestinoRelatorio(&destino);
    base.TituloRelatorio = "Mirel - Salas";
    // The history is written from the finishing callback, which therefore has to be set before
    // printing.
    base.AoFinalizar = [&] { base.GravaHistorico("Salas"); };
    auto rel = std::make_shared<TRelatorio>(TModeloRelatorio::LeTexto(
        R"({"formato": "mirel-relatorio", "bandas": {"detalhe": {"altura": 5, "componentes": [
            {"tipo": "campo", "nome": "n", "campo": "n", "largura": 20, "altura": 5}]}}})"));
    auto d = std::make_shared<TConjuntoDadosMemoria>(QStringList{"n"});
    d->AdicionaLinha({1});
    rel->DefineDados("ppGeral", d);
    base.ImprimeRelatorio(rel);
    EXPECT_EQ(destino.visualizados.size(), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM EMRHISTORICORELATORIO WHERE NMRELATORIO = 'Salas'"), 1);
    EXPECT_TRUE(base.CacheRelatorio.Vazio());
    // With the table gone, GravaHistorico fails inside the callback. Printing again must still
    // reach the preview and must not throw.
    Conexao().ExecutaComando("DROP TABLE EMRHISTORICORELATORIO");
    EXPECT_NO_THROW(base.ImprimeRelatorio(rel));
    EXPECT_EQ(destino.visualizados.size(), 2);
}

// A report opened from a link of a previewed report prints through the same window (and cache)
// while the first preview is still open: each is kept under its own name with its own pages.
TEST_F(Historico, AReportOpenedFromAPreviewLinkIsKeptBesideTheReportItCameFrom) {
    struct Destino : TDestinoTeste {
        std::function<void()> aoVisualizar;
        void Visualiza(const TDocumentoRelatorio& doc, const TGeradorDocumento& regenera) override {
            TDestinoTeste::Visualiza(doc, regenera);
            // exchange empties the callback before running it. The nested print comes back through
            // this same method, and a callback still in place would open linked reports without
            // end.
            if (auto f = std::exchange(aoVisualizar, {})) f();  // the user's click on a link
        }
    };
    Destino destino;
    TRelatorioBase base(Conexao());
    base.SetDestinoRelatorio(&destino);
    // The title is read when a print finishes, not when the callback is set, so each report is
    // filed under the title current at that moment.
    base.AoFinalizar = [&] { base.GravaHistorico(base.TituloRelatorio); };
    // Each report prints one number, which later tells whose pages ended up in which row.
    const auto relatorio = [](int valor) {
        auto rel = std::make_shared<TRelatorio>(TModeloRelatorio::LeTexto(
            R"({"formato": "mirel-relatorio", "bandas": {"detalhe": {"altura": 5, "componentes": [
                {"tipo": "campo", "nome": "n", "campo": "n", "largura": 20, "altura": 5}]}}})"));
        auto d = std::make_shared<TConjuntoDadosMemoria>(QStringList{"n"});
        d->AdicionaLinha({valor});
        rel->DefineDados("ppGeral", d);
        return rel;
    };
    // Plays the link: it prints a second report from inside the first one's preview. The title has
    // to be put back, because the outer report finishes later and is saved under whatever it then
    // says.
    destino.aoVisualizar = [&] {
        const QString antes = base.TituloRelatorio;
        base.TituloRelatorio = "Coberturas";
        base.ImprimeRelatorio(relatorio(565));
        base.TituloRelatorio = antes;
    };
    base.TituloRelatorio = "Desempenho da Reprodução";
    base.ImprimeRelatorio(relatorio(13));
    ASSERT_EQ(destino.visualizados.size(), 2);

    QStringList nomes, valores;
    QSqlQuery q = Conexao().Executa("SELECT NMRELATORIO, BLOBRELATORIO FROM EMRHISTORICORELATORIO ORDER BY CDHISTORICORELATORIO");
    while (q.next()) {
        nomes << q.value(0).toString();
        // Reads the pages back from the stored bytes, so the check covers what was kept and not
        // what is still in memory.
        const TDocumentoRelatorio d = TDocumentoRelatorio::Desserializa(q.value(1).toByteArray());
        QStringList textos;
        for (const TPaginaRelatorio& p : d.paginas)
            for (const TItemPagina& i : p.itens)
                if (i.nome == "n") textos << i.texto;
        valores << textos.join(',');
    }
    // the linked report ends first
    EXPECT_EQ(nomes, (QStringList{"Coberturas", "Desempenho da Reprodução"}));
    // Had the inner print overwritten or used up the pages of the outer one, the numbers 565 and
    // 13 would not match their names.
    EXPECT_EQ(valores, (QStringList{"565", "13"}));
    EXPECT_TRUE(base.CacheRelatorio.Vazio());
}

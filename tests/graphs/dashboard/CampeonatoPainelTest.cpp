// The dashboard's championship page against a local HTTP server on 127.0.0.1 that answers fixed
// JSON: the three pages and their texts, the edition list and the edition asked for, the
// unavailability page for an empty answer or a server that never answers (the window painting
// meanwhile), and the farms that get no championship button.
#include "graphs/dashboard/CampeonatoPainel.h"
#include "graphs/dashboard/TfrmPainelMirel.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/text/Mensagem.h"
#include "core/app/vdAplicacao.h"
#include "core/db/MetodosBanco.h"
#include "core/text/MensagensMr.h"
#include "core/util/SistemaIni.h"
#include "support/AmbienteTeste.h"
#include "support/ParLocal.h"
#include "ui/controls/vdComum.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QFile>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Answers every GET with the content of a file (the test rewrites it); "MUDO" never answers.
const char* const kServidor = R"PY(
import sys, time, http.server
porta, resposta, registro = int(sys.argv[1]), sys.argv[2], sys.argv[3]
class H(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(registro, 'a') as r:
            r.write(self.path + '\n')
        corpo = open(resposta, 'rb').read()
        if corpo == b'MUDO':
            time.sleep(60)
            return
        self.send_response(200)
        self.send_header('Content-Type', 'application/json')
        self.send_header('Content-Length', str(len(corpo)))
        self.end_headers()
        self.wfile.write(corpo)
    def log_message(self, *a):
        pass
http.server.ThreadingHTTPServer(('127.0.0.1', porta), H).serve_forever()
)PY";

// Fixture for tests that open the real page over real HTTP. The python server reads one answer
// file and appends to one request log, so a test steers it through responde and checks it through
// pedidos. Addresses the page wants to open and messages it wants to show go to hooks that only
// record them, and the program's date is held at 15 March 2017.
class CampeonatoPainel : public ::testing::Test {
protected:
    // The globals are saved before anything changes them, because the page reads the farm, the
    // company and the date from process-wide state that the other tests share.
    void SetUp() override {
        salvo = vdAplicacao;
        salvoGranja = ContextoGranja;
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        vdAplicacao.SetMultiLanguage(false);
        ContextoGranja.flSPS = QStringLiteral("U");
        DefineHojePrograma([] { return QDate(2017, 3, 15); });
        DefineWebPainel({[] { return true; }, [this](const QUrl& u) { abertos << u; }});
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        // The answer file has to exist before the first GET: the script opens it without a check.
        // Its empty content is also the default answer, a 200 with length 0.
        responde(QString());
        QString erro;
        // The script turns its first argument into a number, so "{porta}" has to be replaced by a
        // port before python sees it. A failed start ends SetUp here; gtest then skips the test
        // body but still runs TearDown.
        ASSERT_TRUE(servidor.Inicia(QStringLiteral("/usr/bin/python3"),
                                    {QStringLiteral("-c"), QString::fromLatin1(kServidor), QStringLiteral("{porta}"), amb.Arquivo("resposta.json"),
                                     amb.Arquivo("pedidos.txt")},
                                    &erro))
            << erro.toStdString();
        // This can be written only after the start, when the port is known. The page adds its
        // service name to this base, which is why the log later shows
        // /servicos/detalhesGranjaPremiale.
        GravaIniSistema(QStringLiteral("Premiale"), QStringLiteral("ServicoCliente"),
                        QStringLiteral("http://127.0.0.1:%1/servicos/").arg(servidor.Porta()));
        // The mute answer holds a request for 60 seconds, so the page's own limit has to end the
        // wait. It is kept small because the test sits through it.
        GravaIniSistema(QStringLiteral("Premiale"), QStringLiteral("TempoLimite"), QStringLiteral("1"));
    }
    // Runs even after a failed SetUp. The message and web hooks capture this fixture, so they must
    // be gone before it is destroyed, and the saved globals go back for the next test.
    void TearDown() override {
        servidor.Para();
        DefineRespostaMensagens(nullptr);
        DefineWebPainel({});
        DefineHojePrograma(nullptr);
        ContextoGranja = salvoGranja;
        vdAplicacao = salvo;
    }
    // The server reads the file again on each GET, so a test can change the answer between two
    // requests without a restart.
    void responde(const QString& corpo) { amb.EscreveArquivo(QStringLiteral("resposta.json"), corpo); }
    // One entry per GET, path and query only, in order of arrival. The server logs before it
    // answers, so even a request it leaves hanging is counted. Skipping empty parts drops the
    // piece after the last line break.
    QStringList pedidos() { return amb.LeArquivo(QStringLiteral("pedidos.txt")).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    // Opens the page as the user does, by its button.
    void abre(TfrmPainelMirel& p) {
        // PreparaAbas decides whether the championship button shows, so it must run before the
        // click.
        p.PreparaAbas();
        // isHidden, not isVisible: most tests never show the window, and a child of an unshown
        // window is not visible whatever its own flag says. A failure here leaves only this
        // helper; the calling test goes on.
        ASSERT_FALSE(p.btPremiale->isHidden());
        // The request is made and finished inside the click. The tests read the labels and the log
        // right afterwards without running an event loop.
        p.btPremiale->Click();
        EXPECT_EQ(p.PageControl1->currentWidget(), p.tabPremiale);
    }

    TvdAplicacao salvo;
    TGlobaisGranja salvoGranja;
    TAmbienteTeste amb;
    // Declared after amb, so it is destroyed first, while the folder object that gave it its file
    // paths still exists.
    TParLocal servidor;
    QList<QUrl> abertos;
    QStringList mensagens;
};

// Builds a participant's answer. The two pairs of totals differ on purpose, 310 and 41 against 520
// and 66, so a label filled from the wrong pair shows up in the test.
QString participante(const QString& status, const QString& situacao, const QString& consistencia, const QString& exportacao) {
    QString j = QStringLiteral(R"({"ehParticipante": true, "statusEdicao": "%1", "flagSituacao": "%2", "flagConsistenciaDados": "%3",
        "nomeEstado": "Paraná", "posicaoBrasil": 12, "posicaoEstado": 3, "totalBrasil": 310, "totalEstado": 41,
        "totalBrasilInscritas": 520, "totalEstadoInscritas": 66)")
                    .arg(status, situacao, consistencia);
    // An empty date leaves the key out altogether, which is how a farm that never exported is put.
    // The text built so far is an unclosed object; the brace comes in the return.
    if (!exportacao.isEmpty()) j += QStringLiteral(R"(, "dataUltimaExportacao": "%1")").arg(exportacao);
    return j + QLatin1Char('}');
}

// One row of the table: the first fields after the name feed the JSON, the rest is what the page
// must show. An empty expected text means that the label or its panel is hidden.
struct TCasoParticipante {
    // Becomes the last part of the gtest name, so it must be unique and made of letters, digits or
    // underscores.
    const char* nome;
    const char* status;
    const char* situacao;
    const char* consistencia;
    const char* exportacao;
    const char* posicao;     // both positions
    const char* suaPosicao;
    const char* ultima;      // "" for an edition that is not open
    const char* atraso;      // "" hidden
    bool envie;
    const char* aviso;       // "" hidden
};

// Joins the server fixture with the parameter, so SetUp and TearDown run anew for each row and no
// row sees another's requests.
class CampeonatoParticipante : public CampeonatoPainel, public ::testing::WithParamInterface<TCasoParticipante> {};

TEST_P(CampeonatoParticipante, MostraASituacaoDaGranja) {
    const TCasoParticipante& c = GetParam();
    responde(participante(QString::fromLatin1(c.status), QString::fromLatin1(c.situacao), QString::fromLatin1(c.consistencia),
                          QString::fromLatin1(c.exportacao)));
    TfrmPainelMirel p;
    abre(p);
    ASSERT_EQ(p.pgPremiale->currentWidget(), p.tabParticipante);
    // Expected texts carry accents and are decoded as UTF-8; the inputs above are plain ASCII, for
    // which Latin-1 is enough.
    EXPECT_EQ(p.lbSuaPosicaoAtual->text(), QString::fromUtf8(c.suaPosicao));
    const QString posicao = QString::fromUtf8(c.posicao);
    // The table's position acts as a switch. " - " is expected in both labels as it stands;
    // anything else stands for the JSON's own numbers, 12 for the country and 3 for the state.
    EXPECT_EQ(p.lbPosicaoBrasil->text(), posicao == QLatin1String(" - ") ? posicao : QStringLiteral("12º"));
    EXPECT_EQ(p.lbPosicaoEstado->text(), posicao == QLatin1String(" - ") ? posicao : QStringLiteral("3º"));
    // The totals come from the "Inscritas" keys in every row, also where the caption beside them
    // reads "participantes".
    EXPECT_EQ(p.lbTotalBrasil->text(), "520");
    EXPECT_EQ(p.lbTotalEstado->text(), "66");
    EXPECT_EQ(p.lbEstado->text(), "Paraná");
    const bool aberta = QLatin1String(c.status) == QLatin1String("A");
    EXPECT_EQ(p.lbTextoTotalBrasil->text(), aberta ? "inscritas" : "participantes");
    EXPECT_EQ(!p.pnUltimoEnvio->isHidden(), aberta);
    EXPECT_EQ(!p.lbLinkAcessoPremiale->isHidden(), aberta);
    // The last export is compared only for an open edition, because the panel that holds it is
    // hidden for the others.
    if (aberta) EXPECT_EQ(p.lbUltExportacao->text(), QString::fromUtf8(c.ultima));
    // A hidden label counts as an empty text, so whatever text it still holds cannot fail the row.
    EXPECT_EQ(p.lbMesesAtraso->isHidden() ? QString() : p.lbMesesAtraso->text(), QString::fromUtf8(c.atraso));
    EXPECT_EQ(!p.pnEnvieSeusDados->isHidden(), c.envie);
    EXPECT_EQ(p.pnAvaliacao->isHidden() ? QString() : p.lbAvisoBloqueio->text(), QString::fromUtf8(c.aviso));
    EXPECT_EQ(!p.pnEdicaoAuditoria->isHidden(), QLatin1String(c.status) == QLatin1String("E"));
    EXPECT_EQ(!p.pnEdicaoEncerrada->isHidden(), QLatin1String(c.status) == QLatin1String("F"));
}

// Delay counts calendar months, not days, against 15 March 2017: 20-12-2016 gives 3, and
// 28-02-2017 gives 1 although only 15 days have passed. The position gives way to " - ", and its
// title gains " *", in three rows: audit (status E), blocked data (situation B) and data under
// evaluation (consistency I). A closed edition (F) shows the position again, titled as final.
INSTANTIATE_TEST_SUITE_P(
    Casos, CampeonatoParticipante,
    ::testing::Values(
        TCasoParticipante{"ExportouEsteMes", "A", "A", "C", "02-03-2017", "12º", "SUA POSIÇÃO ATUAL", "março/2017", "", false, ""},
        TCasoParticipante{"TresMesesAtrasado", "A", "A", "C", "20-12-2016", "12º", "SUA POSIÇÃO ATUAL", "dezembro/2016",
                          "Você está 3 meses atrasado.", true, ""},
        TCasoParticipante{"UmMesAtrasado", "A", "A", "C", "28-02-2017", "12º", "SUA POSIÇÃO ATUAL", "fevereiro/2017",
                          "Você está 1 mês atrasado.", true, ""},
        TCasoParticipante{"NuncaExportou", "A", "A", "C", "", "12º", "SUA POSIÇÃO ATUAL", "-------- / ----",
                          "Você nunca exportou os dados", true, ""},
        TCasoParticipante{"EmAuditoria", "E", "A", "C", "02-03-2017", " - ", "SUA POSIÇÃO FINAL *", "", "", false, ""},
        TCasoParticipante{"Bloqueados", "A", "B", "C", "02-03-2017", " - ", "SUA POSIÇÃO ATUAL *", "março/2017", "", false,
                          "Seus dados estão bloqueados"},
        TCasoParticipante{"EmAvaliacao", "A", "A", "I", "02-03-2017", " - ", "SUA POSIÇÃO ATUAL *", "março/2017", "", false,
                          "Seus dados estão em avaliação"},
        TCasoParticipante{"Encerrada", "F", "A", "C", "02-03-2017", "12º", "SUA POSIÇÃO FINAL", "", "", false, ""}),
    [](const auto& i) { return std::string(i.param.nome); });

// Takes one page from a closed edition to an open one, so the second half also proves that what
// the first hid comes back and what it showed goes away.
TEST_F(CampeonatoPainel, EdicaoEncerradaSemParticipacao) {
    responde(QStringLiteral(R"({"ehParticipante": false, "statusEdicao": "F", "totalBrasilInscritas": 480})"));
    TfrmPainelMirel p;
    abre(p);
    ASSERT_EQ(p.pgPremiale->currentWidget(), p.tabNaoParticipante);
    EXPECT_EQ(p.lbTotalBrasil2->text(), "480");
    EXPECT_FALSE(p.lbNaoParticipanteFechada->isHidden());
    EXPECT_TRUE(p.lbNaoParticipanteFechada->text().startsWith("Essa edição já está encerrada e sua granja não era participante."));
    EXPECT_TRUE(p.lbParticipePremiale->isHidden());
    EXPECT_TRUE(p.pnInscricao->isHidden());
    // The link is moved, not duplicated: it sits at 59 when the invitation is hidden and at 242
    // when the invitation needs the room above it.
    EXPECT_EQ(p.lbLinkPremiale->y(), 59);
    // an open edition invites to take part
    responde(QStringLiteral(R"({"ehParticipante": false, "statusEdicao": "A", "totalBrasilInscritas": 480})"));
    // Index 0 is the edition already asked for, so setting it changes nothing by itself. Calling
    // the handler is what fetches the new answer.
    p.cbEdicaoCampeonato->setCurrentIndex(0);
    p.cbEdicaoCampeonatoChange();
    EXPECT_FALSE(p.lbParticipePremiale->isHidden());
    EXPECT_FALSE(p.pnInscricao->isHidden());
    EXPECT_TRUE(p.lbNaoParticipanteFechada->isHidden());
    EXPECT_EQ(p.lbLinkPremiale->y(), 242);
    // the registration e-mail
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once, and the release alone is enough: the label acts on it without a
    // press before it.
    QApplication::sendEvent(p.lbEnviouEmailPremiale, &solta);
    // An assert, because the lines below index the first address.
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos[0].scheme(), "mailto");
    EXPECT_EQ(abertos[0].path(), LeIniSistema(ChaveSistemaIni::AtendimentoEmail));
    const QUrlQuery q(abertos[0]);
    // Only the start of the subject is compared, since the serial number follows it.
    EXPECT_TRUE(q.queryItemValue("Subject", QUrl::FullyDecoded).startsWith("Inscrição Premiale - Nº Série: "));
    EXPECT_EQ(q.queryItemValue("Body", QUrl::FullyDecoded), "Tenho interessente em participar do campeonato das suinocultura.");
}

// Counts the lines of the request log to tell a remembered answer from a new request, then follows
// the two links of a participant's page.
TEST_F(CampeonatoPainel, ConsultaUmaVezPorAtualizacaoEPelaEdicaoEscolhida) {
    responde(participante("A", "A", "C", "02-03-2017"));
    TfrmPainelMirel p;
    abre(p);
    ASSERT_EQ(pedidos().size(), 1);
    EXPECT_EQ(p.cbEdicaoCampeonato->count(), 10);
    EXPECT_EQ(p.cbEdicaoCampeonato->itemText(0), "10º Edição - 2017");
    // The log holds only path and query, so a dummy host is put in front to let QUrl parse it.
    const QUrl pedido(QStringLiteral("http://x") + pedidos().at(0));
    EXPECT_EQ(pedido.path(), "/servicos/detalhesGranjaPremiale");
    const QUrlQuery q(pedido);
    EXPECT_EQ(q.queryItemValue("codigoCampeonato"), "10");
    EXPECT_EQ(q.queryItemValue("codigoPais"), "1");
    EXPECT_TRUE(q.queryItemValue("numeroSerieCliente").endsWith("-1"));
    // the page again: no new request until the dashboard refreshes
    p.btFavoritos->Click();
    p.btPremiale->Click();
    EXPECT_EQ(pedidos().size(), 1);
    // another edition asks again
    p.cbEdicaoCampeonato->setCurrentIndex(2);
    p.cbEdicaoCampeonatoChange();
    ASSERT_EQ(pedidos().size(), 2);
    EXPECT_EQ(QUrlQuery(QUrl(QStringLiteral("http://x") + pedidos().at(1))).queryItemValue("codigoCampeonato"), "8");
    // the comparison link opens the championship site, the send link the championship export window
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(p.lbLinkAcessoPremiale, &solta);
    EXPECT_EQ(abertos, QList<QUrl>{SitePremiale()});
    mensagens.clear();
    QString aberta;
    QTimer vigia;
    vigia.setInterval(20);
    // The export window is modal, so the click below does not return until it closes. This timer
    // fires inside the window's own event loop, notes the class name and closes it; without it the
    // test would hang.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            aberta = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    vigia.start();
    // Blocks until the timer has closed the window.
    QApplication::sendEvent(p.lbEnvieSeusDados, &solta);
    vigia.stop();
    EXPECT_EQ(aberta, QStringLiteral("TfrkgFormExportaCentral"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
}

// The two failures share one page but not one path: the empty body arrives at once, while the mute
// server makes the request run until the time limit.
TEST_F(CampeonatoPainel, RespostaVaziaOuServidorMudoMostramAIndisponibilidade) {
    responde(QString());
    {
        // The inner scope destroys this page, so the mute case starts with a new one that has not
        // asked yet.
        TfrmPainelMirel p;
        abre(p);
        EXPECT_EQ(p.pgPremiale->currentWidget(), p.tabIndisponibilidade);
        EXPECT_EQ(p.lbMsgPremiale->text(), msg_ErroAcessoBasePremiale);
        EXPECT_EQ(p.lbLinkPremiale_1->text(), SitePremiale().toString());
    }
    responde(QStringLiteral("MUDO"));
    TfrmPainelMirel p;
    p.resize(222, 700);
    // Only a window that is shown gets paint events, so this test cannot leave it hidden as the
    // others do.
    p.show();
    // Lets the painting caused by show happen now, before the filter is in place, so that it is
    // not counted.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    int pinturas = 0, pedidosPintura = 0;
    // Counts the window's paint traffic and returns false, so each event still reaches the window.
    struct TContaPintura : QObject {
        int* n;
        explicit TContaPintura(int* n) : n(n) {}
        bool eventFilter(QObject*, QEvent* e) override {
            // the window's update requests are served while the request runs
            if (e->type() == QEvent::Paint || e->type() == QEvent::UpdateRequest) ++*n;
            return false;
        }
    } conta(&pinturas);
    p.installEventFilter(&conta);
    QTimer pede;
    // Ticks only if events are processed while the request waits. Each tick asks for a repaint, so
    // a wait that blocked the event loop would leave both counters at 0.
    QObject::connect(&pede, &QTimer::timeout, &p, [&] {
        ++pedidosPintura;
        p.update();
    });
    pede.start(50);
    abre(p);
    pede.stop();
    p.removeEventFilter(&conta);
    EXPECT_EQ(p.pgPremiale->currentWidget(), p.tabIndisponibilidade);
    // On failure the number of ticks tells the cases apart: 0 means that no timer ran during the
    // wait, more means that updates were asked for but never painted.
    EXPECT_GT(pinturas, 0) << pedidosPintura;
    // The page must also leave its busy state when the request ends by timeout.
    EXPECT_FALSE(p.Calculando());
}

// Each condition is tried on the same page with PreparaAbas run again. The first and last checks
// show the button, so hiding it is not permanent.
TEST_F(CampeonatoPainel, GranjasSemBotaoDoCampeonato) {
    TfrmPainelMirel p;
    p.PreparaAbas();
    EXPECT_FALSE(p.btPremiale->isHidden());
    ContextoGranja.flSPS = QStringLiteral("H");
    p.PreparaAbas();
    EXPECT_TRUE(p.btPremiale->isHidden());
    // Farm type C does not hide the button by itself; company 0 does. The type stays C to the end,
    // and the last check finds the button shown again under company 1.
    ContextoGranja.flSPS = QStringLiteral("C");
    vdAplicacao.SetEmpresa(QStringLiteral("0"));
    p.PreparaAbas();
    EXPECT_TRUE(p.btPremiale->isHidden());
    vdAplicacao.SetEmpresa(QStringLiteral("1"));
    DefineEmDemonstracao(true);
    p.PreparaAbas();
    // Demonstration mode is switched off straight after use, because TearDown does not reset it
    // and it would reach the tests that follow.
    DefineEmDemonstracao(false);
    EXPECT_TRUE(p.btPremiale->isHidden());
    vdAplicacao.SetMultiLanguage(true);
    p.PreparaAbas();
    vdAplicacao.SetMultiLanguage(false);
    EXPECT_TRUE(p.btPremiale->isHidden());
    p.PreparaAbas();
    EXPECT_FALSE(p.btPremiale->isHidden());
}

// ---- without a window

TEST(EdicoesCampeonato, PeloAnoDaDataDeTrabalho) {
    // In January 2017 the list still starts with the 2016 edition; by 2 March it starts with 2017.
    // The working date passed in decides, not the clock.
    const QStringList janeiro = EdicoesCampeonato(QDate(2017, 1, 20));
    EXPECT_EQ(janeiro.first(), "9º Edição - 2016");
    const QStringList marco = EdicoesCampeonato(QDate(2017, 3, 2));
    EXPECT_EQ(marco.first(), "10º Edição - 2017");
    EXPECT_EQ(marco.size(), 10);
    // Some editions span two years, so the label cannot be worked out by taking one year off per
    // edition.
    EXPECT_EQ(marco.mid(2, 2), (QStringList{"8º Edição - 2015", "7º Edição - 2013/2014"}));
    EXPECT_EQ(marco.last(), "1º Edição - 2007/2008");
}

TEST(ObjetoPremiale, LeJSONEConverteData) {
    TObjetoPremiale o;
    EXPECT_FALSE(o.LeJSON(QString()));
    EXPECT_FALSE(o.LeJSON(QStringLiteral("<html>")));
    // Valid JSON that is not an object is refused just like broken text, and after three refusals
    // the status still has its initial A.
    EXPECT_FALSE(o.LeJSON(QStringLiteral("[1, 2]")));
    EXPECT_EQ(o.statusEdicao, QLatin1Char('A'));
    // a non-participant's answer leaves the farm's fields alone
    ASSERT_TRUE(o.LeJSON(QStringLiteral(R"({"ehParticipante": false, "statusEdicao": "Fechada", "posicaoBrasil": 4, "totalBrasilInscritas": "77"})")));
    // Only the first letter of the status is kept: "Fechada" becomes F. The total below is
    // accepted although it comes as a string.
    EXPECT_EQ(o.statusEdicao, QLatin1Char('F'));
    EXPECT_EQ(o.totalBrasilInscritas, 77);
    EXPECT_EQ(o.posicaoBrasil, 0);
    // Day and month may have one digit. An impossible day, letters or a missing part give an
    // invalid date instead of a corrected one.
    EXPECT_EQ(TObjetoPremiale::ConverteData("5-6-2017"), QDate(2017, 6, 5));
    EXPECT_FALSE(TObjetoPremiale::ConverteData("31-02-2017").isValid());
    EXPECT_FALSE(TObjetoPremiale::ConverteData("xx-02-2017").isValid());
    EXPECT_FALSE(TObjetoPremiale::ConverteData("2017-02").isValid());
}

}  // namespace

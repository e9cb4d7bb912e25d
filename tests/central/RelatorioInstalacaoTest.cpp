// The web request thread and the installation report against a local HTTP peer (one per test
// program): what reaches the wire, the failures that end without an answer, and the timing rows
// the report carries and marks.
#include "central/ConexaoWeb.h"
#include "central/EnviaDadosOrbis.h"
#include "core/app/vdAplicacao.h"
#include "core/db/AtualizacaoBanco.h"
#include "core/db/vdConnection.h"
#include "core/util/Plataforma.h"
#include "core/util/SistemaIni.h"
#include "reportengine/base/LogPerformance.h"
#include "support/BancoFazenda.h"
#include "support/ServidorHttpLocal.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Holds the peer, and is empty until Par() first fills it. The two functions differ only in the
// capital: par() gives the holder itself, so code that needs a running peer goes through Par().
std::unique_ptr<TServidorHttpLocal>& par() {
    static std::unique_ptr<TServidorHttpLocal> p;
    return p;
}
// Stopped with the test program, before the application object goes.
class TAmbientePar : public ::testing::Environment {
public:
    void TearDown() override { par().reset(); }
};
[[maybe_unused]] const auto* const registroPar = ::testing::AddGlobalTestEnvironment(new TAmbientePar);

// One peer for the whole test program, started when a test first needs it.
TServidorHttpLocal& Par() {
    std::unique_ptr<TServidorHttpLocal>& par = ::par();
    if (!par) {
        par = std::make_unique<TServidorHttpLocal>();
        QString erro;
        if (!par->Inicia(&erro)) ADD_FAILURE() << "o par HTTP não iniciou: " << erro.toStdString();
    }
    return *par;
}

// Waits (at most 20 s) for the thread's finished flag.
bool aguardaFim(const IThreadEnvioDados& t) {
    // Polls the flag every 20 ms by sleeping, so no events run in the calling thread meanwhile and
    // the request has to complete on its own thread. Reading the flag once more at the end catches
    // a thread that finishes right at the deadline.
    const QDeadlineTimer prazo(20000);
    while (!t.Terminou() && !prazo.hasExpired()) QThread::msleep(20);
    return t.Terminou();
}

// The order matters: plus signs become spaces before the percent codes are decoded. The other way
// round an encoded plus, %2B, would turn into a plus and then into a space.
QByteArray decodificaFormulario(QByteArray texto) {
    texto.replace('+', ' ');
    return QByteArray::fromPercentEncoding(texto);
}

class ConexaoWebPar : public ::testing::Test {
protected:
    void SetUp() override {
        Par().LimpaPedidos();
        Par().DefineModo(TServidorHttpLocal::TModo::Responde);
        Par().DefineResposta("{\"versao\":\"9.1\"}");
    }
    void TearDown() override { Par().DefineModo(TServidorHttpLocal::TModo::Responde); }
};

// With no equals sign the text is only trimmed and sent as UTF-8. Otherwise the first one divides
// it: the left side stays raw and the right side is form-encoded, so chave=a=b&c gives
// chave=a%3Db%26c. Leading blanks go, but a blank that ends the value is kept as a plus. JSON gets
// no special care: an equals sign inside a string splits it there, and the quote and brace that
// follow are encoded.
TEST(ConexaoWeb, CorpoDoFormularioCodificaOTextoAposOPrimeiroIgual) {
    const struct {
        const char* linha;
        QByteArray corpo;
    } casos[] = {
        {"  sem igual, \"aspas\" e ç  ", QByteArray("sem igual, \"aspas\" e \xC3\xA7")},
        {"a=b \"c", "a=b+%22c"},
        {"chave=a=b&c", "chave=a%3Db%26c"},
        {"  x=Ação 1.5 ", "x=A%C3%A7%C3%A3o+1%2E5+"},
        {"=", "="},
        {"{\"f\":\"a=1\"}", "{\"f\":\"a=1%22%7D"},
    };
    for (const auto& c : casos) EXPECT_EQ(ConexaoWeb::CorpoFormulario(QString::fromUtf8(c.linha)), c.corpo) << c.linha;
}

TEST_F(ConexaoWebPar, GetDeUmaPortaQueRecusaTerminaSemResposta) {
    auto c = ConexaoWeb::Create(false, QStringLiteral("http://127.0.0.1:%1/x").arg(TParLocal::PortaLivre()));
    ASSERT_TRUE(aguardaFim(*c));
    EXPECT_TRUE(c->RetornaResposta().isEmpty());
}

TEST_F(ConexaoWebPar, GetDevolveOCorpoDaResposta) {
    auto c = ConexaoWeb::Create(false, Par().Endereco(QStringLiteral("/pagina?x=1")));
    ASSERT_TRUE(aguardaFim(*c));
    EXPECT_EQ(c->RetornaResposta(), QStringLiteral("{\"versao\":\"9.1\"}"));
    const auto pedidos = Par().Pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].linha, "GET /pagina?x=1 HTTP/1.1");
}

// An error status and a server that never answers both end with no answer; the second by the time-out.
TEST_F(ConexaoWebPar, ErroOuSilencioDoServidorTerminamSemResposta) {
    for (const auto modo : {TServidorHttpLocal::TModo::Erro, TServidorHttpLocal::TModo::Silencio}) {
        Par().LimpaPedidos();
        Par().DefineModo(modo);
        // Created with true, the request waits for Inicia, which leaves time to set the limit
        // first; the ones created with false start by themselves. Two seconds stay well inside the
        // 20 of aguardaFim, so the silent server is ended by the request's own time-out and not by
        // the test's.
        auto c = ConexaoWeb::Create(true, Par().Endereco(QStringLiteral("/lento")));
        c->TempoLimiteSeg = 2;
        c->Inicia();
        ASSERT_TRUE(aguardaFim(*c));
        EXPECT_TRUE(c->RetornaResposta().isEmpty());
        EXPECT_EQ(Par().Pedidos().size(), 1);
    }
}

TEST_F(ConexaoWebPar, PostChegaComoALinhaDiz) {
    const struct {
        const char* conteudo;
        bool json;
        QByteArray corpo, tipo;
    } casos[] = {
        {"  texto sem igual \"x\"  ", false, "texto sem igual \"x\"", "application/x-www-form-urlencoded"},
        {"a=b \"c", false, "a=b+%22c", "application/x-www-form-urlencoded"},
        {"{\"a\":1}", true, "{\"a\":1}", "application/json"},
    };
    for (const auto& c : casos) {
        Par().LimpaPedidos();
        // The second argument says whether the object frees itself when done. It is false here
        // because the unique_ptr deletes the object; with true it would be freed twice.
        std::unique_ptr<ConexaoWeb> t(ConexaoWeb::CreatePostJSON(false, false, Par().Endereco(QStringLiteral("/recebe")),
                                                                 QString::fromUtf8(c.conteudo), c.json));
        ASSERT_TRUE(aguardaFim(*t));
        EXPECT_EQ(t->RetornaResposta(), QStringLiteral("{\"versao\":\"9.1\"}"));
        const auto pedidos = Par().Pedidos();
        ASSERT_EQ(pedidos.size(), 1) << c.conteudo;
        EXPECT_EQ(pedidos[0].linha, "POST /recebe HTTP/1.0");
        EXPECT_EQ(pedidos[0].cabecalhos.value("content-type"), c.tipo);
        EXPECT_EQ(pedidos[0].corpo, c.corpo);
    }
}

// An object that frees itself still sends its request.
TEST_F(ConexaoWebPar, PostQueSeLiberaAoTerminar) {
    // The returned pointer is not kept: the object may be gone at any moment, so the test can't
    // poll its finished flag and waits for the request at the peer instead.
    ConexaoWeb::CreatePost(false, true, Par().Endereco(QStringLiteral("/solto")), QStringLiteral("k=v"));
    const auto pedidos = Par().AguardaPedidos(1);
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].corpo, "k=v");
}

TEST(EnderecoRelatorioInstalacao, PortaPorModoECaminhoFixo) {
    EXPECT_EQ(EnderecoRelatorioInstalacao(QStringLiteral("orbis.exemplo"), false),
              QStringLiteral("http://orbis.exemplo:65099/ProjetoOrbis/rest/api/copia-cliente/salvar"));
    EXPECT_EQ(EnderecoRelatorioInstalacao(QStringLiteral("teste.exemplo"), true),
              QStringLiteral("http://teste.exemplo:8080/ProjetoOrbis/rest/api/copia-cliente/salvar"));
    EXPECT_EQ(EnderecoRelatorioInstalacao(QStringLiteral(" 127.0.0.1:4321 "), false),
              QStringLiteral("http://127.0.0.1:4321/ProjetoOrbis/rest/api/copia-cliente/salvar"));
    EXPECT_EQ(EnderecoSondaTesteInterno(QStringLiteral("teste.exemplo")), QStringLiteral("http://teste.exemplo:8080/ProjetoOrbis/rest/api/processo"));
    EXPECT_TRUE(EnderecoRelatorioInstalacao(QString(), false).isEmpty());
}

// The report on a copy of the farm database, its own connection injected.
class RelatorioInstalacao : public ::testing::Test {
protected:
    // One farm database serves the whole suite, so SetUp has to reset the rows the tests depend
    // on. The database is built on the environment and must be released before it, which is the
    // order TearDownTestSuite keeps.
    static void SetUpTestSuite() {
        amb = std::make_unique<TAmbienteTeste>();
        banco = std::make_unique<TBancoFazenda>(*amb);
    }
    static void TearDownTestSuite() {
        banco.reset();
        amb.reset();
    }
    void SetUp() override {
        // The application object is global. The copy put back in TearDown also takes away the
        // pointer to con(), a connection that ends with the suite.
        salvo = vdAplicacao;
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetADOConnection(&con());
        Par().LimpaPedidos();
        Par().DefineModo(TServidorHttpLocal::TModo::Responde);
        // The answer says success false, and the tests below still find the rows marked as sent:
        // what counts is that an answer came, not what it says.
        Par().DefineResposta("{\"success\":false}");
        GravaIniSistema(QStringLiteral("Servidores"), QStringLiteral("Orbis"), QStringLiteral("127.0.0.1:%1").arg(Par().Porta()));
        GravaIniSistema(QStringLiteral("AtualizacaoVersao"), QStringLiteral("VerificaAtualizacaoAuto"), QStringLiteral("S"));
        GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("EnviaBackupAuto"), QStringLiteral("N"));
        GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao"), QStringLiteral("02/03/2026"));
        con().ExecutaComando("DELETE FROM EVDLOGPERFORMANCE");
        con().ExecutaComando("UPDATE emrConfig SET nuSerie = 'SERIE-77'");
    }
    void TearDown() override {
        Par().DefineModo(TServidorHttpLocal::TModo::Responde);
        vdAplicacao = salvo;
    }
    static TvdConnection& con() { return banco->Conexao(); }

    // A report thread on its own connection, with the installation's path and screen fixed.
    std::unique_ptr<TThreadEnviaDadosMirel> novoRelatorio() {
        auto t = std::make_unique<TThreadEnviaDadosMirel>();
        // The backslashes must leave as forward slashes, C:/Dados/Granja Sol/bdmr.fdb, which is
        // why the test of the whole record expects no backslash in the body.
        t->Instalacao.caminhoBanco = QStringLiteral("C:\\Dados\\Granja Sol\\bdmr.fdb");
        t->Instalacao.dpi = 96;
        t->Instalacao.largura = 1366;
        t->Instalacao.altura = 768;
        t->TempoLimiteSeg = 5;
        const QString caminho = banco->Caminho();
        // The report opens its own connection through this function while it runs, instead of
        // sharing con(): a Qt SQL connection belongs to the thread that opened it. Qt keeps
        // connections by name for the whole process, and a second one under the same name replaces
        // the first, so each gets a fresh UUID. The path is captured by value because the call
        // comes after this method has returned.
        t->AbreConexao = [caminho] {
            return TBancoTeste::AbreBanco(caminho, QStringLiteral("relatorio-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        };
        return t;
    }
    // Sends one report and gives the request the peer received.
    TServidorHttpLocal::TPedido envia(QString* resposta = nullptr) {
        auto t = novoRelatorio();
        t->Inicia();
        EXPECT_TRUE(aguardaFim(*t));
        if (resposta) *resposta = t->RetornaResposta();
        const auto pedidos = Par().Pedidos();
        // EXPECT and not ASSERT, since ASSERT needs a void function. If no request came, value(0)
        // below returns a default-constructed one instead of reading past the list.
        EXPECT_EQ(pedidos.size(), 1);
        Par().LimpaPedidos();
        return pedidos.value(0);
    }
    static void insereLog(int id, const QString& filtro, const char* enviado = "N") {
        QSqlQuery q(con().Database());
        // The fixed values here come back in the expected objects of LinhasDeTempoVaoUmaVez, so
        // the two must change together; 2026-03-04 05:06:07 returns there as 04/03/2026 05:06:07.
        q.prepare("INSERT INTO EVDLOGPERFORMANCE (cdlogperformance, cdusuario, cdempresa, cdrelatorio, duracaomilisegundos, dtregistro, "
                  "nuusuarioslogados, nmrelatorio, nmarquivortm, tpbancodados, defiltro, flenviadoorbis, nurelease) "
                  "VALUES (?, 5, 1, 40, 1234, '2026-03-04 05:06:07', 2, 'Fichas de matrizes', 'mrFicha.rtm', 'FIREBIRD', ?, ?, '5.1.0.0')");
        q.addBindValue(id);
        q.addBindValue(filtro);
        q.addBindValue(QString::fromLatin1(enviado));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    static QStringList enviados() {
        QStringList r;
        QSqlQuery q = con().Executa("SELECT cdlogperformance, flenviadoorbis FROM EVDLOGPERFORMANCE ORDER BY cdlogperformance");
        while (q.next()) r << q.value(0).toString() + q.value(1).toString();
        return r;
    }
    static QString versaoMotor() {
        QSqlQuery q = con().Executa("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE");
        return q.next() ? q.value(0).toString() : QString();
    }
    // The record as the service must receive it, up to "logPerformance".
    static QByteArray inicioEsperado() {
        // The single arg call with all the values replaces the markers in one pass, so a percent
        // sign inside a CPU name or a system description can't be taken for a marker. The text
        // stops at databaseConfig, whose value depends on how the engine runs; the test that uses
        // it accepts either mode.
        const QString s = QStringLiteral(
                              "{\"produto\":\"10\",\"serie\":\"SERIE-77\",\"computador\":\"%1\",\"numeroVersaoProduto\":\"%2\","
                              "\"firebird\":true,\"SO\":\"%3\",\"memoria\":\"%4 MB\",\"cpu\":\"%5\",\"AtualizarVersaoAutomatico\":true,"
                              "\"FazerBackupAutomatico\":false,\"caminhoBD\":\"C:/Dados/Granja Sol/bdmr.fdb\","
                              "\"dataUltimaManutencaoFirebird\":\"02/03/2026\",\"resolucaoDpi\":\"96\",\"resolucaoLargura\":\"1366\","
                              "\"resolucaoAltura\":\"768\",\"databaseVersion\":\"%6\",\"databaseConfig\":\"")
                              .arg(Plataforma::NomeComputador(), NumeroReleasePrograma(), Plataforma::DescricaoSistemaOperacional(),
                                   QString::number(Plataforma::MemoriaTotalMB()), Plataforma::NomeCPU(), versaoMotor());
        return s.toUtf8();
    }

    TvdAplicacao salvo;
    static inline std::unique_ptr<TAmbienteTeste> amb;
    static inline std::unique_ptr<TBancoFazenda> banco;
};

// No unsent rows: the whole record in order, compact, as the body of a form POST; nothing marked.
TEST_F(RelatorioInstalacao, RegistroSemLinhasDeTempo) {
    // Already marked as sent, so it must stay out of the report, and logPerformance comes out as
    // an empty list instead of being left out.
    insereLog(1, QStringLiteral("antigo"), "S");
    QString resposta;
    const auto p = envia(&resposta);
    EXPECT_EQ(resposta, QStringLiteral("{\"success\":false}"));
    EXPECT_EQ(p.linha, "POST /ProjetoOrbis/rest/api/copia-cliente/salvar HTTP/1.0");
    EXPECT_EQ(p.cabecalhos.value("content-type"), "application/x-www-form-urlencoded");
    const QByteArray inicio = inicioEsperado();
    ASSERT_TRUE(p.corpo.startsWith(inicio)) << p.corpo.toStdString() << "\n" << inicio.toStdString();
    const QByteArray resto = p.corpo.mid(inicio.size());
    EXPECT_TRUE(resto == "SuperServer\",\"logPerformance\":[]}" || resto == "Classic/SuperClassic\",\"logPerformance\":[]}")
        << resto.toStdString();
    // Python's own reader takes it as JSON.
    QTemporaryFile f;
    ASSERT_TRUE(f.open());
    f.write(p.corpo);
    f.flush();
    QProcess leitor;
    leitor.start(QStringLiteral("python3"), {QStringLiteral("-m"), QStringLiteral("json.tool"), f.fileName()});
    ASSERT_TRUE(leitor.waitForFinished(30000));
    EXPECT_EQ(leitor.exitCode(), 0) << leitor.readAllStandardError().toStdString();
    EXPECT_FALSE(p.corpo.contains('\\'));
    EXPECT_EQ(enviados(), QStringList{QStringLiteral("1S")});
}

// Three unsent rows travel and are marked once the service answered; the next report has none.
TEST_F(RelatorioInstalacao, LinhasDeTempoVaoUmaVez) {
    // The quotes must arrive escaped inside the JSON string. The body can be compared raw because
    // none of the three filters has an equals sign; with one, the text behind it would be
    // form-encoded.
    insereLog(11, QStringLiteral("Período 01/2026 \"todas\""));
    insereLog(12, QString());
    insereLog(13, QStringLiteral("Fase 3"));
    const auto p = envia();
    const QByteArray fim = p.corpo.mid(p.corpo.indexOf("\"logPerformance\":"));
    const auto linha = [](int id, const QByteArray& filtro) {
        return "{\"id\":" + QByteArray::number(id) +
               ",\"idUsuario\":5,\"idEmpresa\":1,\"idRelatorio\":40,\"tipoLog\":\"RELATORIO\",\"duracao\":1234,"
               "\"dataRegistro\":\"04/03/2026 05:06:07\",\"numeroUsuariosLogados\":2,\"nomeRTM\":\"mrFicha.rtm\","
               "\"bancoDados\":\"FIREBIRD\",\"filtro\":\"" +
               filtro + "\",\"nomeRelatorio\":\"Fichas de matrizes\",\"numeroVersaoProduto\":\"5.1.0.0\"}";
    };
    // The rows come in the order the engine gives them: compare as a set of objects.
    for (const QByteArray& objeto : {linha(11, "Per\xC3\xADodo 01/2026 \\\"todas\\\""), linha(12, ""), linha(13, "Fase 3")})
        EXPECT_TRUE(fim.contains(objeto)) << objeto.toStdString() << "\n" << fim.toStdString();
    EXPECT_TRUE(fim.startsWith("\"logPerformance\":[{") && fim.endsWith("}]}")) << fim.toStdString();
    EXPECT_EQ(fim.count("\"tipoLog\""), 3);
    EXPECT_EQ(enviados(), (QStringList{"11S", "12S", "13S"}));
    const auto segundo = envia();
    EXPECT_TRUE(segundo.corpo.endsWith("\"logPerformance\":[]}")) << segundo.corpo.toStdString();
}

// A filter holding "=" makes the whole text a form field: what follows the first "=" is encoded.
TEST_F(RelatorioInstalacao, FiltroComIgualChegaCodificado) {
    insereLog(21, QStringLiteral("Granja = 1 e ç"));
    const auto p = envia();
    // Nothing ahead of the filter holds an equals sign, so the first one in the body is the one
    // from the filter, and the text up to it must be untouched JSON.
    const qsizetype igual = p.corpo.indexOf('=');
    ASSERT_GT(igual, 0);
    EXPECT_TRUE(p.corpo.left(igual).endsWith("\"filtro\":\"Granja ")) << p.corpo.left(igual).toStdString();
    const QByteArray codificado = p.corpo.mid(igual + 1);
    EXPECT_FALSE(codificado.contains('"'));
    EXPECT_FALSE(codificado.contains(' '));
    const QByteArray texto = p.corpo.left(igual + 1) + decodificaFormulario(codificado);
    EXPECT_TRUE(texto.contains("\"filtro\":\"Granja = 1 e \xC3\xA7\",")) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith("}]}"));
}

// A failed POST marks nothing: the rows go with the next report.
TEST_F(RelatorioInstalacao, EnvioQueFalhaNaoMarcaAsLinhas) {
    insereLog(31, QStringLiteral("x"));
    Par().DefineModo(TServidorHttpLocal::TModo::Erro);
    QString resposta;
    const auto p = envia(&resposta);
    EXPECT_TRUE(resposta.isEmpty());
    EXPECT_TRUE(p.corpo.contains("\"id\":31,"));
    // Still N after the error status. The same row then goes out a second time and is marked only
    // once the peer answers.
    EXPECT_EQ(enviados(), QStringList{QStringLiteral("31N")});
    Par().DefineModo(TServidorHttpLocal::TModo::Responde);
    const auto segundo = envia();
    EXPECT_TRUE(segundo.corpo.contains("\"id\":31,"));
    EXPECT_EQ(enviados(), QStringList{QStringLiteral("31S")});
}

// Filling the record fails (no connection): the thread still ends, nothing is sent.
// Without a configured host nothing is sent either.
TEST_F(RelatorioInstalacao, FalhaAoPreencherOuSemServidorTerminaSemEnviar) {
    auto t = novoRelatorio();
    // The return type is written out because a body that only throws would be deduced as void. The
    // exception is a plain std::runtime_error and has to be caught inside the thread: one that
    // escapes a thread function ends the program.
    t->AbreConexao = []() -> std::unique_ptr<TvdConnection> { throw std::runtime_error("banco fora"); };
    t->Inicia();
    ASSERT_TRUE(aguardaFim(*t));
    EXPECT_TRUE(t->RetornaResposta().isEmpty());
    GravaIniSistema(QStringLiteral("Servidores"), QStringLiteral("Orbis"), QString());
    auto semServidor = novoRelatorio();
    semServidor->Inicia();
    ASSERT_TRUE(aguardaFim(*semServidor));
    EXPECT_TRUE(semServidor->RetornaResposta().isEmpty());
    // The finished flags say nothing about a request still on its way to the peer; the pause gives
    // a stray one time to show before the list is checked.
    QThread::msleep(200);
    EXPECT_TRUE(Par().Pedidos().isEmpty());
}

// Only the rows named are marked: one written after the report read its rows stays unsent.
TEST_F(RelatorioInstalacao, MarcaSoAsLinhasLidas) {
    insereLog(41, {});
    insereLog(42, {});
    insereLog(43, {});
    // The ids are passed explicitly, so 42, unsent but not in the list, keeps its N. Marking
    // whatever is unsent would lose rows logged while a report was under way.
    TLogPerformanceBanco(con()).MarcaEnviados(QList<qint64>{41, 43});
    EXPECT_EQ(enviados(), (QStringList{"41S", "42N", "43S"}));
}

}  // namespace

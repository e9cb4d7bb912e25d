/*
 * Builds the installation report as JSON and posts it from a worker thread. The constructor copies
 * settings, screen data and connection parameters into Instalacao and AbreConexao on the creating
 * thread. Execute then picks the host, has PreencheDados fill the record and lets
 * ConexaoWeb::Execute send it. A non-empty answer leads to RespostaRecebida.
 * TThreadEnviaDadosMirel adds the unsent report timings to the record and marks them sent at that
 * point. The worker's database access goes through Conexao, whose connection lasts until Execute
 * ends.
 */
#include "central/EnviaDadosOrbis.h"

#include "core/app/ComunicacaoParlavo.h"
#include "core/app/ConfiguracaoAplicacao.h"
#include "core/app/vdAplicacao.h"
#include "core/db/AtualizacaoBanco.h"
#include "core/db/vdConnection.h"
#include "core/db/vdFirebird.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"
#include "core/util/Plataforma.h"
#include "core/util/SistemaIni.h"
#include "reportengine/base/LogPerformance.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QScreen>
#include <QSqlQuery>
#include <QUuid>
#include <cmath>

namespace {
const QString kCaminhoServico = QStringLiteral("/ProjetoOrbis/rest/api/copia-cliente/salvar");
const QString kCaminhoSonda = QStringLiteral("/ProjetoOrbis/rest/api/processo");

QString endereco(const QString& host, int portaPadrao, const QString& caminho) {
    const QString h = host.trimmed();
    if (h.isEmpty()) return {};
    // A host setting may name its own port.
    const bool temPorta = h.contains(QLatin1Char(':'));
    return QStringLiteral("http://") + h + (temPorta ? QString() : QStringLiteral(":") + QString::number(portaPadrao)) + caminho;
}
}  // namespace

QString EnderecoRelatorioInstalacao(const QString& host, bool testeInterno) {
    return endereco(host, testeInterno ? 8080 : 65099, kCaminhoServico);
}

QString EnderecoSondaTesteInterno(const QString& host) { return endereco(host, 8080, kCaminhoSonda); }

QString HostRelatorioInstalacao(bool testeInterno) {
    return LeIniSistema(QStringLiteral("Servidores"), testeInterno ? QStringLiteral("OrbisTesteInterno") : QStringLiteral("Orbis"))
        .trimmed();
}

TThreadEnviaDadosOrbis::TThreadEnviaDadosOrbis() : ConexaoWeb(QString(), QString(), false) {
    // Within the 15 s the window waits for an answer when the database is newer than the program,
    // so freeing the thread after that wait never holds the window much longer.
    TempoConexaoSeg = 10;
    TempoLimiteSeg = 15;
    TInstalacao& i = Instalacao;
    i.produto = vdAplicacao.GetSistema();
    i.versao = NumeroReleasePrograma();
    i.firebird = vdAplicacao.GetvdDBType() == TvdDBType::vddbtypeFirebird;
    i.tipoServidor = RetornaTipoServidorFirebird();
    i.atualizarAutomatico = VerificaAtualizacaoAutomatica();
    i.backupAutomatico = EnviaBackupAutomatico();
    i.caminhoBanco = TConfiguracaoAplicacao::RetornaCaminhoBanco();
    // Without a configured path, the one the application is using is reported.
    if (i.caminhoBanco.isEmpty()) i.caminhoBanco = vdAplicacao.GetCaminhoDatabase();
    i.dataUltimaManutencao = LeIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao"));
    // Without a primary screen the three values stay 0 and are sent as "0".
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        i.dpi = int(std::lround(tela->logicalDotsPerInch()));
        i.largura = tela->size().width();
        i.altura = tela->size().height();
    }
    // Both hosts are read now, since the choice between them is made later on the worker, after
    // the probe.
    i.host = HostRelatorioInstalacao(false);
    i.hostTeste = HostRelatorioInstalacao(true);
    i.ambienteTeste = LeIniSistema(ChaveSistemaIni::AmbienteVandorel) == QLatin1String("S");

    // The thread's own connection to the shared connection's database: the window's connection
    // belongs to the window thread.
    if (const TvdConnection* c = vdAplicacao.GetADOConnection()) {
        // The strings are captured by value, so the worker never touches the shared connection
        // object. Without a shared connection AbreConexao stays empty and Conexao throws.
        AbreConexao = [texto = c->ConnectionString(), usuario = c->Usuario(), senha = c->Senha()] {
            // The GUID gives each opened connection a name of its own.
            auto n = std::make_unique<TvdConnection>(QStringLiteral("EnvioDadosOrbis-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
            n->SetConnectionString(texto);
            n->SetCredenciais(usuario, senha);
            n->Open();
            return n;
        };
    }
}

// Opens on first use and returns the same connection after that. The reference is good only until
// Execute returns, so it must not be kept.
TvdConnection& TThreadEnviaDadosOrbis::Conexao() {
    if (!m_conexao) {
        if (!AbreConexao) throw std::runtime_error("sem conexão com o banco de dados");
        m_conexao = AbreConexao();
        if (!m_conexao) throw std::runtime_error("sem conexão com o banco de dados");
    }
    return *m_conexao;
}

QString TThreadEnviaDadosOrbis::RetornaVersaoBanco() {
    if (!Instalacao.firebird) return {};
    // An engine version that cannot be read leaves its member empty instead of losing the whole
    // report.
    try {
        return TvdFirebird::GetVersaoServidor(Conexao());
    } catch (...) {
        return {};
    }
}

void TThreadEnviaDadosOrbis::Execute() {
    // The connection is closed on this thread whatever happens.
    struct TFecha {
        // Declared ahead of the other steps, so it is destroyed last: RespostaRecebida can still
        // use the connection, and a return or an exception closes it too.
        std::unique_ptr<TvdConnection>& c;
        ~TFecha() { c.reset(); }
    } fecha{m_conexao};
    try {
        bool teste = false;
        if (Instalacao.ambienteTeste) {
            const QString sonda = EnderecoSondaTesteInterno(Instalacao.hostTeste);
            // Without a probe address the normal host is used. The probe gets at most 10 seconds,
            // even with the 15 set in the constructor.
            teste = !sonda.isEmpty() && VerificaAmbienteTeste([&] { return StatusGet(sonda, qMin(TempoLimiteSeg, 10)); });
        }
        URL = EnderecoRelatorioInstalacao(teste ? Instalacao.hostTeste : Instalacao.host, teste);
        // No service configured: nothing is sent.
        if (URL.isEmpty()) return;
        TJSONOrdenado Dados;
        PreencheDados(Dados);
        Conteudo = QString::fromUtf8(Dados.Texto());
        Metodo = 1;
        JSON = false;
        // The base version acts on the members just set: Metodo 1 leads to ExecutaPost with this
        // URL and Conteudo.
        ConexaoWeb::Execute();
    } catch (const std::exception& e) {
        // The failure is logged and looks to the poller like a request without an answer;
        // RespostaRecebida is not reached.
        Resposta.clear();
        GravaLogSQL(QStringLiteral("Envio de dados da instalação: ") + MensagemDaExcecao(e));
        return;
    }
    // Resposta is also empty after a time-out or an error status, so the timings then stay unsent.
    if (!Resposta.isEmpty()) RespostaRecebida();
}

void TThreadEnviaDadosOrbis::PreencheDados(TJSONOrdenado& Dados) {
    const TInstalacao& i = Instalacao;
    // The first use of Conexao: if it cannot open, the exception reaches Execute and no report
    // goes out.
    const Parlavo::TInstalacao inst = Parlavo::InstalacaoDoBanco(&Conexao());
    QString caminho = i.caminhoBanco;
    // Backslashes become slashes in the copy only: "C:\Dados\banco.fdb" is sent as
    // "C:/Dados/banco.fdb".
    caminho.replace(QLatin1Char('\\'), QLatin1Char('/'));
    Dados.Adiciona(QStringLiteral("produto"), i.produto)
        .Adiciona(QStringLiteral("serie"), inst.serie)
        .Adiciona(QStringLiteral("computador"), inst.computador)
        .Adiciona(QStringLiteral("numeroVersaoProduto"), i.versao)
        .Adiciona(QStringLiteral("firebird"), i.firebird)
        .Adiciona(QStringLiteral("SO"), Plataforma::DescricaoSistemaOperacional())
        .Adiciona(QStringLiteral("memoria"), QString::number(Plataforma::MemoriaTotalMB()) + QStringLiteral(" MB"))
        .Adiciona(QStringLiteral("cpu"), Plataforma::NomeCPU())
        .Adiciona(QStringLiteral("AtualizarVersaoAutomatico"), i.atualizarAutomatico)
        .Adiciona(QStringLiteral("FazerBackupAutomatico"), i.backupAutomatico)
        .Adiciona(QStringLiteral("caminhoBD"), caminho)
        .Adiciona(QStringLiteral("dataUltimaManutencaoFirebird"), i.dataUltimaManutencao)
        .Adiciona(QStringLiteral("resolucaoDpi"), QString::number(i.dpi))
        .Adiciona(QStringLiteral("resolucaoLargura"), QString::number(i.largura))
        .Adiciona(QStringLiteral("resolucaoAltura"), QString::number(i.altura));
    // Other databases get the 15 members above; Firebird brings the record to 17.
    if (i.firebird) {
        Dados.Adiciona(QStringLiteral("databaseVersion"), RetornaVersaoBanco());
        Dados.Adiciona(QStringLiteral("databaseConfig"), i.tipoServidor);
    }
}

std::unique_ptr<TThreadEnviaDadosMirel> TThreadEnviaDadosMirel::Create(bool createSuspended) {
    auto t = std::make_unique<TThreadEnviaDadosMirel>();
    // Started only after construction is complete, so the worker's virtual calls reach this
    // class's overrides.
    if (!createSuspended) t->Inicia();
    return t;
}

void TThreadEnviaDadosMirel::PreencheDados(TJSONOrdenado& Dados) {
    TThreadEnviaDadosOrbis::PreencheDados(Dados);
    // Must run before the next line, which puts the list it fills into the record.
    MontaLogPerformance();
    Dados.Adiciona(QStringLiteral("logPerformance"), ListaLog);
}

// Fills ListaLog and m_idsLog from the same rows, so that the ids marked later are exactly those
// the record carried.
void TThreadEnviaDadosMirel::MontaLogPerformance() {
    ListaLog.clear();
    m_idsLog.clear();
    QSqlQuery q = TLogPerformanceBanco(Conexao()).SelectNaoEnviados();
    while (q.next()) {
        TJSONOrdenado o;
        // Columns are read by position, so the order of the SELECT in SelectNaoEnviados matters.
        // The members follow another order: column 7, the report name, comes after column 10.
        // Hours run from 00 to 23, and a null date gives an empty text.
        o.Adiciona(QStringLiteral("id"), q.value(0).toLongLong())
            .Adiciona(QStringLiteral("idUsuario"), q.value(1).toLongLong())
            .Adiciona(QStringLiteral("idEmpresa"), q.value(2).toLongLong())
            .Adiciona(QStringLiteral("idRelatorio"), q.value(3).toLongLong())
            .Adiciona(QStringLiteral("tipoLog"), "RELATORIO")
            .Adiciona(QStringLiteral("duracao"), q.value(4).toLongLong())
            .Adiciona(QStringLiteral("dataRegistro"), q.value(5).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")))
            .Adiciona(QStringLiteral("numeroUsuariosLogados"), q.value(6).toLongLong())
            .Adiciona(QStringLiteral("nomeRTM"), q.value(8).toString())
            .Adiciona(QStringLiteral("bancoDados"), q.value(9).toString())
            .Adiciona(QStringLiteral("filtro"), q.value(10).toString())
            .Adiciona(QStringLiteral("nomeRelatorio"), q.value(7).toString())
            .Adiciona(QStringLiteral("numeroVersaoProduto"), q.value(11).toString());
        ListaLog.append(o);
        m_idsLog.append(q.value(0).toLongLong());
    }
}

void TThreadEnviaDadosMirel::RespostaRecebida() {
    // A report without timings needs no database update.
    if (m_idsLog.isEmpty()) return;
    try {
        TLogPerformanceBanco(Conexao()).MarcaEnviados(m_idsLog);
    } catch (const std::exception& e) {
        // Left unsent: the next report carries them again.
        GravaLogSQL(QStringLiteral("Envio de dados da instalação: ") + MensagemDaExcecao(e));
    }
}

// Returns a thread already running. Call it on the window thread, because the constructor reads
// the screen and the shared connection.
std::unique_ptr<IThreadEnvioDados> CriaThreadEnviaDadosMirel() { return TThreadEnviaDadosMirel::Create(false); }

/*
 * Moves an installation's data from an Access file to a Firebird database and switches to it when
 * the run ends without errors. Converte calls Prepara, which sets the paths, builds the working
 * database and opens both sides, and then Executa, which empties the target, queues the tables for
 * isql, runs the conversion scripts and judges the result. The two connections, the error count,
 * the log and the list of files to delete are members shared by every stage. As isql needs the
 * database file to itself, ExecutaIsql closes m_destino and opens it again, so nothing may be
 * pending on that connection when it is called. Success goes through FinalizaSucesso, failure
 * through DesfazExecucao, and the report must be sent before the latter drops the connections.
 */
#include "maintenance/ConversorAccessFirebird.h"

#include "core/app/Email.h"
#include "core/db/AtualizacaoBanco.h"
#include "core/db/BackupFirebird.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/MetodosBanco.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/IniFile.h"
#include "core/util/Pastas.h"
#include "core/util/Plataforma.h"
#include "core/util/SistemaIni.h"
#include "core/sql/LiteralSQL.h"
#include "data/herd/mrCustomSQL.h"
#include "maintenance/conversao/LeitorAccessProcesso.h"
#include "maintenance/conversao/ScriptsConversao.h"

#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdPanel.h"

#include <QApplication>
#include <QProgressBar>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <algorithm>
#include <utility>

namespace {
// Tables with rows copied by one isql run at most: the progress still moves during a long copy.
constexpr int kTabelasPorIsql = 30;

// Every number but the multiplier's counts as the main edition here, even an unknown one; Prepara
// refuses unknown numbers before it creates a database.
bool Principal(int produto) { return produto != kEdicaoMultiplicador; }

// The line isql prints before a table's part of a batch's output.
QString MarcadorLote(const QString& tabela) { return QStringLiteral("MIREL-LOTE ") + tabela; }

// Lets callers append a file name directly: "C:\Dados" becomes "C:/Dados/". An empty folder would
// become "/", the file system's root, so callers replace an empty value before calling.
QString ComBarra(QString pasta) {
    pasta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
    return pasta;
}

// Formats elapsed time as hours, minutes and seconds, dropping the fraction: 3725900 ms is 3725 s,
// which gives "01:02:05". Hours aren't wrapped at 24; from 100 on they simply take more digits.
QString Duracao(qint64 ms) {
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// isql reads the user and password from its environment: they never reach a command line.
class TAmbienteIsql {
public:
    // Keeps the previous values before overwriting them. Whether each variable existed is stored
    // apart, because qgetenv gives an empty array both for an unset variable and for an empty one.
    // The change is process-wide, so an instance should live just as long as the isql run that
    // needs it.
    TAmbienteIsql(const QString& usuario, const QString& senha) {
        for (const char* nome : {"ISC_USER", "ISC_PASSWORD"}) {
            m_antigos << QPair<QByteArray, QByteArray>(nome, qgetenv(nome));
            m_existia << qEnvironmentVariableIsSet(nome);
        }
        qputenv("ISC_USER", usuario.toUtf8());
        qputenv("ISC_PASSWORD", senha.toUtf8());
    }
    ~TAmbienteIsql() {
        // Both lists were filled in the same loop, so index i means the same variable in each. A
        // variable that didn't exist is removed again instead of being left behind empty.
        for (int i = 0; i < m_antigos.size(); ++i) {
            if (m_existia[i]) qputenv(m_antigos[i].first.constData(), m_antigos[i].second);
            else qunsetenv(m_antigos[i].first.constData());
        }
    }

private:
    QList<QPair<QByteArray, QByteArray>> m_antigos;
    QList<bool> m_existia;
};

QLabel* RotuloNegrito(QWidget* pai, const QString& nome, const QString& texto, int y) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    l->setFont(f);
    l->setGeometry(12, y, 440, 18);
    return l;
}
}  // namespace

// ---- the progress window ------------------------------------------------------------------------

TvdFormProgressConversorFirebird::TvdFormProgressConversorFirebird(QWidget* parent) : TfvdFormPercentual2002(parent) {
    setObjectName(QStringLiteral("vdFormProgressConversorFirebird"));
    resize(470, 200);
    stTitulo->setGeometry(5, 0, width() - 10, 30);
    Gauge1->setGeometry(12, 14, 436, 16);
    lbAguarde = RotuloNegrito(vdPanel1, QStringLiteral("lbAguarde"), QStringLiteral("Favor aguardar a atualização do seu banco de dados."), 64);
    lbMinutos = RotuloNegrito(vdPanel1, QStringLiteral("lbMinutos"), QStringLiteral("Essa operação pode levar alguns minutos."), 86);
    lbPerda = RotuloNegrito(vdPanel1, QStringLiteral("lbPerda"), QStringLiteral("Interromper esse processo pode causar perda de dados."), 108);
    stStatus->hide();
    btCancelar->move(width() - 10 - btCancelar->width() - 12, 134);
}

// ---- names --------------------------------------------------------------------------------------

QString TvdConversorAccessFirebird::NomeArquivoAccess(int p) { return Principal(p) ? QStringLiteral("BDMr.mdb") : QStringLiteral("BDMrmult.mdb"); }
QString TvdConversorAccessFirebird::NomeCopiaTrabalho(int p) {
    return Principal(p) ? QStringLiteral("Copia_bdmr.mdb") : QStringLiteral("Copia_bdmrMult.mdb");
}
QString TvdConversorAccessFirebird::NomeNovoBanco(int p) { return Principal(p) ? QStringLiteral("BDMr.fdb") : QStringLiteral("BDMrmult.fdb"); }
QString TvdConversorAccessFirebird::NomeBancoTrabalho(int p) {
    return Principal(p) ? QStringLiteral("BDMr_conversao.fdb") : QStringLiteral("BDMrmult_conversao.fdb");
}
QString TvdConversorAccessFirebird::NomeAccessConvertido(int p) {
    return Principal(p) ? QStringLiteral("bdmrConvertido.mdb") : QStringLiteral("bdmrmultConvertido.mdb");
}
QString TvdConversorAccessFirebird::SecaoConexao(int p) { return Principal(p) ? QStringLiteral("ConexaoMirel") : QStringLiteral("ConexaoMULT"); }
QString TvdConversorAccessFirebird::NomeProduto(int p) { return Principal(p) ? QStringLiteral("Mirel") : QStringLiteral("Mirel MULT"); }

const QStringList& TvdConversorAccessFirebird::ScriptsConversao() {
    // Executa picks these by position, 0 to 3, and does other work between them, so changing the
    // order or inserting a name here changes what runs at each stage.
    static const QStringList l{QStringLiteral("3_CONVERSAO_DADOS.txt"), QStringLiteral("4_EXCLUSAO_TABELAS_ACCESS.txt"),
                               QStringLiteral("6_releasesFB_FABRICA.txt"), QStringLiteral("Compilador Procedures.txt")};
    return l;
}

// ---- the converter ------------------------------------------------------------------------------

TvdConversorAccessFirebird::TvdConversorAccessFirebird(int produto)
    : m_produto(produto), m_progresso(new TvdFormProgressConversorFirebird) {
    // Set here so that a caller can replace it before Converte; Conecta is where it gets called.
    abreLeitor = [](const QString& arquivo) { return AbreLeitorAccessProcesso(arquivo); };
    // Closing the window must not destroy it: the converter keeps using it during the run and
    // deletes it in its destructor. The QPointer turns null if something else destroys it first,
    // hence the null checks before each use.
    m_progresso->setAttribute(Qt::WA_DeleteOnClose, false);
}

TvdConversorAccessFirebird::~TvdConversorAccessFirebird() {
    // The target is closed before its object goes. Deleting the window through the QPointer does
    // nothing when it is already gone.
    if (m_destino) m_destino->Close();
    m_destino.reset();
    m_origem.reset();
    delete m_progresso.data();
}

QString TvdConversorAccessFirebird::Programa() const {
    if (!programaIsql.isEmpty()) return programaIsql;
    // A value made of blanks counts as not configured, because it is trimmed before the test.
    const QString configurado = LeIniSistema(QStringLiteral("Conversao"), QStringLiteral("ProgramaIsql")).trimmed();
    return configurado.isEmpty() ? ProgramaIsql() : configurado;
}

// Derives each path from one folder, the configured CaminhoArquivo or else the data folder.
// Working database and final database share that folder, so FinalizaSucesso can put the new one in
// place with a plain rename.
void TvdConversorAccessFirebird::DefineCaminhos() {
    const TIniFile ini(CaminhoBDConfig());
    const QString secao = SecaoConexao(m_produto);
    // Used just when the standard Access name isn't found and the configured one differs from it
    // in case alone: with "bdmr.mdb" configured and present but no "BDMr.mdb", the former is
    // taken. A configured name that differs in more than case is ignored.
    const QString nomeConfigurado = ini.ReadString(secao, QStringLiteral("NomeArquivo"));
    const QString caminho = ini.ReadString(secao, QStringLiteral("CaminhoArquivo")).trimmed();
    m_pasta = ComBarra(caminho.isEmpty() ? Pastas::Dados() : caminho);
    m_arquivoAccess = m_pasta + NomeArquivoAccess(m_produto);
    // File names are case-sensitive here: an Access file configured under another spelling is the one taken.
    if (!QFileInfo::exists(m_arquivoAccess) && nomeConfigurado.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive) &&
        nomeConfigurado.compare(NomeArquivoAccess(m_produto), Qt::CaseInsensitive) == 0 && QFileInfo::exists(m_pasta + nomeConfigurado))
        m_arquivoAccess = m_pasta + nomeConfigurado;
    m_copiaTrabalho = m_pasta + NomeCopiaTrabalho(m_produto);
    m_novoBanco = m_pasta + NomeNovoBanco(m_produto);
    m_bancoTrabalho = m_pasta + NomeBancoTrabalho(m_produto);
}

void TvdConversorAccessFirebird::DesfazExecucao() {
    // What the run made goes; the configuration, the Access file and a database already at the
    // new name were never touched.
    if (m_destino) m_destino->Close();
    // Both connections are dropped before the files are removed, since an open file may refuse
    // deletion. A run can stop at any stage, so a missing connection, an empty path or a file that
    // was never written is tolerated.
    m_destino.reset();
    m_origem.reset();
    if (!m_bancoTrabalho.isEmpty()) QFile::remove(m_bancoTrabalho);
    if (!m_copiaTrabalho.isEmpty()) QFile::remove(m_copiaTrabalho);
    for (const QString& script : m_scripts) QFile::remove(script);
    m_scripts.clear();
    m_lote.clear();
}

void TvdConversorAccessFirebird::GravaConfiguracao() {
    // Receives the final path, so FinalizaSucesso calls this after the rename; called earlier, the
    // configuration would name a file that isn't there yet. The "BD" entry is written last, once
    // the Firebird settings were accepted.
    if (!TConversaoFirebirdController::ConfiguraFirebird(m_novoBanco)) throw EvdErro(QStringLiteral("Não foi possível configurar o Firebird"));
    TIniFile ini(CaminhoBDConfig());
    if (!ini.WriteString(SecaoConexao(m_produto), QStringLiteral("BD"), QStringLiteral("FIREBIRD")))
        throw EvdErro(QStringLiteral("Não foi possível configurar o Firebird"));
}

void TvdConversorAccessFirebird::EsvaziaTemp() {
    // Deletes the files directly in the folder, hidden ones included, and leaves subfolders alone.
    // A file that can't be deleted is reported and the loop goes on, so a leftover doesn't stop
    // the conversion.
    const QDir temp(Pastas::ArquivoDados(QStringLiteral("temp")));
    if (!temp.exists()) return;
    for (const QFileInfo& f : temp.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (!QFile::remove(f.absoluteFilePath())) MensagemErro(QStringLiteral("Não consegui excluir ") + f.fileName());
}

void TvdConversorAccessFirebird::Conecta() {
    // Logs which file failed and why, then throws EAbortSilencioso, the type that Converte and
    // Executa don't log a second time.
    const auto falha = [this](const QString& caminho, const std::exception& e) {
        m_log << QStringLiteral("Não foi possível conectar com [") + caminho + QStringLiteral("]\r\n\r\nERRO:") + MensagemDaExcecao(e);
        throw EAbortSilencioso();
    };
    try {
        // Reads the working copy, not the installation's own Access file, which stays as it is
        // until FinalizaSucesso retires it.
        m_origem = std::make_unique<TBaseAccess>(abreLeitor(m_copiaTrabalho));
    } catch (const std::exception& e) {
        falha(m_copiaTrabalho, e);
    }
    try {
        m_destino = TConversaoFirebirdController::ConectaFirebird(m_bancoTrabalho, QStringLiteral("mirel-conversao-destino"));
    } catch (const std::exception& e) {
        falha(m_bancoTrabalho, e);
    }
}

void TvdConversorAccessFirebird::Prepara() {
    // The order matters from here on: the paths come first because every later step uses them, the
    // edition is checked before any database is made, and the files must exist before Conecta
    // opens them.
    m_passos = 0;
    DefineCaminhos();
    // Drops the log of an earlier run, so that its text can't be taken for this one's.
    QFile::remove(m_pasta + QStringLiteral("LogMigracao.txt"));
    // The folder receives the retired Access file; the empty target comes from the schema scripts.
    const QString bancos = m_pasta + QStringLiteral("bancos");
    // The folder is made now because FinalizaSucesso needs it at the very end. The second isDir
    // catches a plain file that bears the folder's name.
    if (!QFileInfo(bancos).isDir() && (!QDir().mkpath(bancos) || !QFileInfo(bancos).isDir()))
        throw EvdErro(QStringLiteral("Pasta bancos não existe na instalação."));
    if (m_produto != kEdicaoPrincipal && m_produto != kEdicaoMultiplicador)
        throw EvdErro(QStringLiteral("Não foi possível configurar o Firebird"));
    // The new database is built under a name of its own: the configuration and a file at the
    // final name change only when the run succeeds.
    if (!TConversaoFirebirdController::CopiaBancos(m_produto, m_pasta, NomeBancoTrabalho(m_produto), m_copiaTrabalho, m_arquivoAccess,
                                                  criaBancoVazio)) {
        MensagemErro(Principal(m_produto) ? QStringLiteral("Erro ao substituir o banco do Mirel")
                                          : QStringLiteral("Erro ao substituir o banco do Mirel MULT"));
        throw EAbortSilencioso();
    }
    EsvaziaTemp();
    Conecta();
    // Needs the open Access side, and fills NomeIntegradora, which decides on the next step. The
    // extra tables are created now so that they are there before any rows are copied.
    m_controller.DetectaTabelasClientes(m_produto, *m_origem);
    if (!m_controller.NomeIntegradora.isEmpty() && m_produto == kEdicaoMultiplicador) m_controller.CriaTabelasIntegradora(*m_destino);
    m_controller.CriaTabelasUlmbrook(*m_destino);
    m_controller.CriaTabelaRacaGaldren(*m_destino);
}

bool TvdConversorAccessFirebird::Converte() {
    try {
        Prepara();
    } catch (const std::exception& e) {
        // EAbortSilencioso means that whoever threw it has already shown or logged the message;
        // anything else is logged here.
        if (!dynamic_cast<const EAbortSilencioso*>(&e)) m_log << MensagemDaExcecao(e);
        ++m_erros;
        // Goes before DesfazExecucao, because the report reads the serial number from m_origem and
        // the release from m_destino, and both are gone afterwards.
        EnviaRelatorio(NomeProduto(m_produto), QStringLiteral("Ocorreu erro no processo de Conversão Firebird - "));
        DesfazExecucao();
        throw;
    }
    return Executa();
}

void TvdConversorAccessFirebird::Passo() {
    // Counts even without a window, so Passos() is right in a silent run. User input is left out
    // of the event processing: the window repaints, but clicks and keys can't start anything in
    // the middle of the conversion.
    ++m_passos;
    if (MostraProgresso && m_progresso) {
        m_progresso->SetPosicao(m_passos);
        m_progresso->repaint();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TvdConversorAccessFirebird::InformaTotalTabelas(int total) {
    // The 5 stands for the Passo calls Executa makes after the tables: one after each of the four
    // scripts and one after the cost recalculation. With 120 tables the maximum is 125. Adding or
    // removing a Passo there means changing this number.
    m_totalPassos = total + 5;
    if (m_progresso) m_progresso->SetMaximo(m_totalPassos);
}

void TvdConversorAccessFirebird::ExecutaDestino(const QString& sql) {
    // Committed before returning, because the next isql run is a separate process that sees
    // committed data alone.
    TEscopoTransacao escopo(*m_destino);
    m_destino->ExecutaComando(sql);
    escopo.Commit();
}

void TvdConversorAccessFirebird::AplicaReleases() {
    TConfigAtualizacaoBanco config;
    // The release update reports through callbacks instead of exceptions. The error text is caught
    // in a local variable and thrown afterwards, so a failed update stops the conversion like any
    // other failure; if several errors come, the last one is kept. terminaAplicacao is left empty
    // so that the update can't end the application from inside the run.
    config.aplicaIntegradora = false;
    const QString script = (config.pastaScripts.isEmpty() ? Pastas::ArquivoCompartilhado(QStringLiteral("scripts/")) : config.pastaScripts) +
                           config.arquivoRelease;
    if (!QFileInfo::exists(script)) {
        MensagemErro(QStringLiteral("Está faltando o arquivo \r\n") + script + QStringLiteral("\r\nConversão cancelada !!!"));
        throw EAbortSilencioso();
    }
    QString erro;
    TRetornoAtualizacao retorno;
    retorno.erro = [&erro](const QString& t) { erro = t; };
    retorno.terminaAplicacao = [] {};
    AtualizaBancoRelease(*m_destino, config, retorno);
    if (!erro.isEmpty()) throw EvdErro(erro);
    // The Access side's release script needs the Jet engine: an older file fails in the copy.
}

void TvdConversorAccessFirebird::EsvaziaDestino() {
    // The schema's seed rows go, children before parents, so every listed table takes the file's rows.
    TTabelasImportacao lista;
    m_controller.CarregaTabelas(m_produto, lista);
    TConversaoFirebirdController::OrdenaPorChaves(lista, m_chaves);
    TvdQuery query(m_destino.get());
    // The list is sorted by m_chaves with parents first, so it is walked backwards: for a parent
    // at 0 and its child at 1, the child is emptied first and no foreign key is violated. Executa
    // must have read m_chaves before this. Listed tables that the target lacks are skipped.
    for (int i = lista.Count() - 1; i >= 0; --i) {
        const QString tabela = TConversaoFirebirdController::NomeTabelaDestino(lista.Item(i).nome);
        if (TmrCustomSQL().ExisteTabela(query, tabela)) TConversaoFirebirdController::LimpaTabela(*m_destino, tabela);
    }
}

void TvdConversorAccessFirebird::ImportaTabela(const QString& tabela, bool geradorProprio) {
    // Writes the table's INSERT script and queues it; the rows reach the database when CopiaLote
    // runs. TabelasCopiadas therefore lists a table as soon as it is queued.
    Passo();
    const QString script = TConversaoFirebirdController::CaminhoScript(tabela, m_pasta);
    const TTabelaAccess& origem = TConversaoFirebirdController::AbreTabela(*m_origem, tabela);
    const QString destino = TConversaoFirebirdController::NomeTabelaDestino(tabela);
    GeraScript(geradorProprio, origem, script, destino);
    // Remembered so that the script is deleted at the end, whether the run succeeds or fails.
    m_scripts << script;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (tabela.toUpper() == QLatin1String("EMREMPRESA")) {
        // For this table the midnight time is cut from the whole script text, so a value written
        // as '1999-05-03 00:00:00' goes in as '1999-05-03'. Other times of day stay. The file is
        // closed between reading and writing because it is reopened with truncation.
        QFile f(script);
        if (!f.open(QIODevice::ReadOnly)) throw EvdErro(QStringLiteral("O arquivo %1 não pôde ser lido.").arg(script));
        QString texto = QString::fromUtf8(f.readAll());
        f.close();
        texto.remove(QStringLiteral(" 00:00:00"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto.toUtf8()) < 0)
            throw EvdErro(QStringLiteral("O arquivo %1 não pôde ser gravado.").arg(script));
    }
    m_copiadas << tabela;
    // The table is emptied in the batch right before its rows, as a run of its own would.
    m_lote << TTabelaLote{tabela, script, !origem.linhas.isEmpty()};
    if (!origem.linhas.isEmpty() && TConversaoFirebirdController::TemDerivadas(tabela)) {
        // the tables made from this one are filled from its rows before the next table is copied
        CopiaLote();
        // Works through m_destino, which ExecutaIsql has opened again, and finds the source rows
        // there because each table's part of the batch ends with a commit.
        TConversaoFirebirdController::PreencheDerivadas(tabela, *m_destino);
    } else if (std::count_if(m_lote.cbegin(), m_lote.cend(), [](const TTabelaLote& t) { return t.temLinhas; }) >= kTabelasPorIsql) {
        // The limit counts tables with rows alone, so 29 full and 50 empty ones keep waiting and
        // the 30th full one starts the run. What is left at the end is copied by Executa's own
        // call.
        CopiaLote();
    }
}

// One isql run for the waiting tables: each one's part of the script empties it (evdGrupoConta's
// also empties evdConta), inserts its rows and commits; a marker line before each part lets the
// output's errors be counted per table.
void TvdConversorAccessFirebird::CopiaLote() {
    if (m_lote.isEmpty()) return;
    // The queue is emptied before the work starts, so a failure halfway can't leave the same
    // tables waiting for a second run.
    const QList<TTabelaLote> lote = std::exchange(m_lote, {});
    if (std::none_of(lote.cbegin(), lote.cend(), [](const TTabelaLote& t) { return t.temLinhas; })) {
        // nothing to insert: emptying the tables needs no isql run
        try {
            for (const TTabelaLote& t : lote) {
                if (t.tabela.toUpper() == QLatin1String("EVDGRUPOCONTA"))
                    TConversaoFirebirdController::LimpaTabela(*m_destino, QStringLiteral("evdConta"));
                TConversaoFirebirdController::LimpaTabela(*m_destino, TConversaoFirebirdController::NomeTabelaDestino(t.tabela));
            }
        } catch (const std::exception& e) {
            // Logged here with its cause, hence the silent exception that follows.
            m_log << MensagemDaExcecao(e);
            throw EAbortSilencioso();
        }
        return;
    }
    // The counter gives each batch a file of its own, lote-1.sql, lote-2.sql and so on. The name
    // is registered before the file is written, so even a half-written one is deleted later.
    const QString arquivo = m_pasta + QStringLiteral("temp/lote-%1.sql").arg(++m_numeroLote);
    m_scripts << arquivo;
    {
        // This block ends before isql starts, which closes the file and flushes its buffer;
        // otherwise isql could read an incomplete script.
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw EvdErro(QStringLiteral("O arquivo %1 não pôde ser gravado.").arg(arquivo));
        // Without headings, the marker query prints its text and no column title. From here on ok
        // keeps the first write failure: later writes are skipped and a single exception is thrown
        // after the loop.
        bool ok = f.write("SET HEADING OFF;\n") >= 0;
        for (const TTabelaLote& t : lote) {
            // RDB$DATABASE is a system table with exactly one row, so the marker is printed once
            // per table.
            QByteArray parte = (QStringLiteral("SELECT ") + TextoSQL(MarcadorLote(t.tabela)) + QStringLiteral(" FROM RDB$DATABASE;\n")).toUtf8();
            if (t.tabela.toUpper() == QLatin1String("EVDGRUPOCONTA"))
                parte += (TConversaoFirebirdController::ComandoLimpaTabela(QStringLiteral("evdConta")) + QStringLiteral(";\n")).toUtf8();
            parte += (TConversaoFirebirdController::ComandoLimpaTabela(TConversaoFirebirdController::NomeTabelaDestino(t.tabela)) +
                      QStringLiteral(";\n"))
                         .toUtf8();
            ok = ok && f.write(parte) >= 0;
            if (t.temLinhas) {
                // The script is copied in pieces of 1 MiB (1 << 20 bytes), so a large table's
                // script isn't held in memory whole.
                QFile tabela(t.script);
                if (!tabela.open(QIODevice::ReadOnly)) throw EvdErro(QStringLiteral("O arquivo %1 não pôde ser lido.").arg(t.script));
                while (ok && !tabela.atEnd()) ok = f.write(tabela.read(1 << 20)) >= 0;
                // Keeps the COMMIT that follows on its own line even if the script has no final
                // line break.
                ok = ok && f.write("\n") >= 0;
            }
            // One commit per table: what went in for one table stays, whatever happens in the
            // parts after it.
            ok = ok && f.write("COMMIT;\n") >= 0;
        }
        if (!ok) throw EvdErro(QStringLiteral("O arquivo %1 não pôde ser gravado.").arg(arquivo));
    }
    int erros = 0;
    // -m: the errors come in the output's order, after the marker of their table
    const QString saida = ExecutaIsql(arquivo, {QStringLiteral("-m")}, erros);
    m_erros += erros;
    // Splits the output by table. Just the next expected marker is looked for: with tables A and
    // B, the lines after A's marker go to partes[0] until B's marker appears, and lines before A's
    // marker go to antes. Comparing trimmed text ignores the padding and line-end characters
    // around the marker. If a marker doesn't appear, everything that follows stays with the
    // current table.
    QStringList antes;
    QList<QStringList> partes(lote.size());
    int atual = -1;
    for (const QString& linha : saida.split(QLatin1Char('\n'))) {
        if (atual + 1 < lote.size() && linha.trimmed() == MarcadorLote(lote[atual + 1].tabela)) {
            ++atual;
            continue;
        }
        (atual < 0 ? antes : partes[atual]) << linha;
    }
    if (!antes.join(QLatin1Char('\n')).trimmed().isEmpty()) m_log << antes.join(QLatin1Char('\n')).trimmed();
    for (int i = 0; i < lote.size(); ++i) {
        const QString parte = partes[i].join(QLatin1Char('\n')).trimmed();
        if (parte.isEmpty()) continue;
        m_log << parte;
        // This count is for the log line that names the table. The run's total was already added
        // to m_erros above and must not be added again.
        TContadorMarcador contador;
        contador.Le(parte.toUtf8());
        if (contador.Total() > 0)
            m_log << QStringLiteral("A tabela %1 não foi copiada por inteiro: o banco de dados recusou %2 comando(s).")
                         .arg(lote[i].tabela)
                         .arg(contador.Total());
    }
}

QString TvdConversorAccessFirebird::ExecutaIsql(const QString& script, const QStringList& opcoes, int& erros) {
    const QString programa = Programa();
    const QFileInfo info(programa);
    // An absolute path must point to an executable file, while a bare name is searched for on the
    // PATH. Testing first avoids closing the database for a program that can't be started.
    if (!(info.isAbsolute() ? info.isExecutable() : !QStandardPaths::findExecutable(programa).isEmpty())) throw EvdErro(programa);
    QString usuario, senha;
    TConversaoFirebirdController::Credenciais(usuario, senha);
    m_argumentosIsql = opcoes + ArgumentosIsql(script, m_bancoTrabalho, QString());
    // The embedded engine holds the file for one process at a time: isql gets it alone.
    m_destino->Close();
    QString saida;
    {
        // The inner block restores the environment as soon as isql ends, also when ExecutaPrompt
        // throws.
        TAmbienteIsql ambiente(usuario, senha);
        saida = ExecutaPrompt(programa, m_argumentosIsql, m_pasta, erros);
    }
    // Callers go on using m_destino right after this call, so it must be open again on return.
    m_destino->Open();
    return saida;
}

void TvdConversorAccessFirebird::RodaIsql(const QString& script) {
    const QString saida = ExecutaIsql(script, {}, m_erros);
    // isql's text is logged as it came, since Executa later searches the log for "SQL error".
    if (!saida.trimmed().isEmpty()) m_log << saida;
}

void TvdConversorAccessFirebird::RodaScriptConversao(const QString& nome, bool fechaAspas) {
    // fechaAspas changes nothing but the logged text: with true the line ends in a closing quote
    // and two dots, with false it ends at the script's name.
    m_log << QStringLiteral("Executando o script \"") + nome + (fechaAspas ? QStringLiteral("\"..") : QString());
    const QString pasta = pastaScripts.isEmpty() ? Pastas::ArquivoCompartilhado(QStringLiteral("scripts/")) : ComBarra(pastaScripts);
    const QString script = pasta + nome;
    // A missing script ends the run instead of being skipped, because the later ones would then
    // work on data that was not fully converted.
    if (!QFileInfo::exists(script)) throw EvdErro(QStringLiteral("Está faltando o arquivo \r\n") + script);
    RodaIsql(script);
}

bool TvdConversorAccessFirebird::Executa() {
    bool resultado = false;
    QString produtoRelatorio;
    try {
        if (MostraProgresso && m_progresso) {
            m_progresso->SetPosicao(0);
            m_progresso->btCancelar->hide();
            m_progresso->setWindowTitle(QStringLiteral("Aguarde, convertendo Banco de Dados"));
            m_progresso->stTitulo->setText(QStringLiteral("Aguarde, convertendo Banco de Dados"));
            m_progresso->show();
            m_progresso->repaint();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        const QDateTime inicio = QDateTime::currentDateTime();
        m_log << QStringLiteral("Inicio da conversão de dados: ") + inicio.toString(QStringLiteral("HH:mm:ss"));
        // Counting starts afresh here. From this point errors don't leave as exceptions: the catch
        // below turns them into a false result.
        m_erros = 0;
        // Brings the schema up to date before the foreign keys are read, so that the table order
        // derived from m_chaves fits the tables that really receive the rows.
        AplicaReleases();
        m_chaves = TConversaoFirebirdController::ChavesEstrangeiras(*m_destino);
        {
            TEscopoTransacao escopo(*m_destino);
            TvdQuery query(m_destino.get());
            // The setting stays at 'N' while the tables are copied and the scripts run, and goes
            // back to 'S' after the last script. Each change has its own committed transaction
            // because isql works over a connection of its own.
            TmrCustomSQL().ControlaTriggersConsolidados(query, QLatin1Char('N'));
            escopo.Commit();
        }
        try {
            // The main edition's adjustment is made for both editions; the multiplier gets its own
            // on top of it. Both act on m_origem and so must come before the tables are read from
            // it.
            m_controller.AjustaBanco(kEdicaoPrincipal, *m_origem);
            if (m_produto == kEdicaoMultiplicador) m_controller.AjustaBanco(kEdicaoMultiplicador, *m_origem);
        } catch (const std::exception& e) {
            m_log << MensagemDaExcecao(e);
            throw EAbortSilencioso();
        }
        EsvaziaDestino();
        m_controller.ImportaTabelas(m_produto, *this, m_chaves);
        // Copies the tables still waiting because the last batch didn't reach its limit. Without
        // it their rows would be missing when the conversion scripts start.
        CopiaLote();
        produtoRelatorio = NomeProduto(m_produto);
        const QStringList& scripts = ScriptsConversao();
        RodaScriptConversao(scripts[0], true);
        Passo();
        RodaScriptConversao(scripts[1], false);
        Passo();
        RodaScriptConversao(scripts[2], false);
        ExecutaDestino(QStringLiteral("UPDATE EMRCONFIG SET FLBDMANUTENCAO = 'N'"));
        Passo();
        RodaScriptConversao(scripts[3], false);
        Passo();
        {
            TEscopoTransacao escopo(*m_destino);
            TvdQuery query(m_destino.get());
            TmrCustomSQL().ControlaTriggersConsolidados(query, QLatin1Char('S'));
            // Done after the last script, so the sequences are synchronised with all copied and
            // converted rows in place.
            TmrCustomSQL().SincronizaSequencias(query);
            escopo.Commit();
        }
        TConversaoFirebirdController::RecalculaCustos(*m_destino);
        if (TConversaoFirebirdController::IntegradoraBrisca(*m_destino)) TConversaoFirebirdController::AjustaCausasBrisca(*m_destino);
        Passo();
        m_log << QStringLiteral("Tempo de Conversão: ") + Duracao(inicio.msecsTo(QDateTime::currentDateTime()));
        // Failure shows in either of two ways: the counted errors or the words "SQL error" in the
        // log. When just the text gives it away, the count is raised from 0 to 1 so that the
        // report doesn't announce a failure with no errors.
        if (m_erros > 0 || m_log.join(QStringLiteral("\r\n")).contains(QLatin1String("SQL error"))) {
            if (m_erros == 0) ++m_erros;
            EnviaRelatorio(produtoRelatorio, QStringLiteral("Ocorreu erro no processo de Conversão Firebird - "));
            DesfazExecucao();
        } else {
            // Read now and kept in m_release, because FinalizaSucesso closes and drops the
            // connection before the report is sent.
            LeRelease();
            FinalizaSucesso();
            resultado = true;
            EnviaRelatorio(produtoRelatorio, QStringLiteral("Conversão Firebird com Sucesso - "));
        }
    } catch (const std::exception& e) {
        if (!dynamic_cast<const EAbortSilencioso*>(&e)) m_log << MensagemDaExcecao(e);
        resultado = false;
        // the failure that stopped the run is one of the errors the report counts
        ++m_erros;
        // A report that can't be sent must not keep the cleanup below from running.
        try {
            EnviaRelatorio(produtoRelatorio, QStringLiteral("Ocorreu erro no processo de Conversão Firebird - "));
        } catch (const std::exception&) {
        }
        DesfazExecucao();
    }
    if (m_progresso) m_progresso->hide();
    // Written after the report, since EnviaRelatorio adds the date and the error total to m_log.
    GravaLog();
    return resultado;
}

void TvdConversorAccessFirebird::FinalizaSucesso() {
    // The file must be closed before it can be renamed. The steps then run from the database to
    // the configuration to the Access file, so the old data is retired last, when the installation
    // already points to the new database.
    m_destino->Close();
    m_destino.reset();
    // A database already at the new name stays, under a name of its own.
    if (QFileInfo::exists(m_novoBanco)) {
        // The time, down to the second, is part of the name, which keeps databases set aside by
        // different runs apart. Moving the old file away is required: QFile::rename doesn't
        // overwrite an existing target.
        const QString guardado = TrocaExtensaoBanco(m_novoBanco, QStringLiteral("_anterior_conversao_") +
                                                                    QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
                                                                    QStringLiteral(".fdb"));
        if (!QFile::rename(m_novoBanco, guardado))
            throw EvdErro(QStringLiteral("Não foi possível renomear \"%1\" para \"%2\".").arg(m_novoBanco, guardado));
        m_log << QStringLiteral("Banco Firebird anterior guardado como ") + guardado;
    }
    if (!QFile::rename(m_bancoTrabalho, m_novoBanco))
        throw EvdErro(QStringLiteral("Não foi possível renomear \"%1\" para \"%2\".").arg(m_bancoTrabalho, m_novoBanco));
    GravaConfiguracao();
    for (const QString& script : m_scripts) QFile::remove(script);
    m_scripts.clear();
    const QString convertido = m_pasta + QStringLiteral("bancos/") + NomeAccessConvertido(m_produto);
    // QFile::copy refuses an existing target, so the copy of an earlier conversion goes first.
    QFile::remove(convertido);
    // The original is deleted only when its copy succeeded. Failing here doesn't undo the
    // conversion; the matching line is just absent from the log.
    if (QFile::copy(m_arquivoAccess, convertido)) {
        m_log << QStringLiteral("Banco Access copiado para pasta Bancos da instalação.");
        if (QFile::remove(m_arquivoAccess)) m_log << QStringLiteral("Banco Access excluído.");
    }
}

void TvdConversorAccessFirebird::LeRelease() {
    if (!m_destino) return;
    try {
        // The connection can be closed here if a run stopped between ExecutaIsql's Close and Open.
        // A release that can't be read is noted in the SQL log and otherwise ignored, as it serves
        // the report alone.
        if (!m_destino->Connected()) m_destino->Open();
        TvdQuery query(m_destino.get());
        query.SQL() << QStringLiteral("SELECT NURELEASE FROM EMRRELEASE");
        query.Open();
        if (!query.IsEmpty()) m_release = query.Fields(0).AsString();
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("Conversão: release não lida: ") + MensagemDaExcecao(e));
    }
}

void TvdConversorAccessFirebird::EnviaRelatorio(const QString& produto, const QString& mensagem) {
    // Reads the release only if no earlier call did; without a target connection it stays empty.
    if (m_release.isEmpty()) LeRelease();
    const QString release = m_release;
    QString serie;
    // The source is null when the preparation failed before Conecta opened it. The serial number
    // comes from the first row of emrConfig; a missing table, field or row leaves it empty and the
    // report is still sent.
    if (m_origem) {
        try {
            const TTabelaAccess& config = m_origem->Tabela(QStringLiteral("emrConfig"));
            const int i = config.IndiceCampo(QStringLiteral("nuSerie"));
            if (i >= 0 && !config.linhas.isEmpty()) serie = config.linhas.first().value(i).toString().trimmed();
        } catch (const std::exception&) {
        }
    }
    QStringList linhas{QStringLiteral("Nome do produto: ") + produto, QStringLiteral("Nome do computador: ") + Plataforma::NomeComputador(),
                       QStringLiteral("Usuário logado no windows: ") + Plataforma::UsuarioSistema(),
                       QStringLiteral("Local do banco de dados: ") + m_novoBanco, QStringLiteral("Versão do Access Origem: ") + release};
    // These lines go into m_log itself, not just into the mail, so LogMigracao.txt ends with them
    // too.
    m_log << QStringLiteral("Data da Conversão: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))
          << QStringLiteral("Total de erros encontrados: ") + QString::number(m_erros);
    linhas << m_log.join(QStringLiteral("\r\n"));
    TvdEmail::EnviaEmailSuporte(LeIniSistema(ChaveSistemaIni::AtendimentoEmail), mensagem + QStringLiteral("Número serie: ") + serie,
                                QString(), linhas);
}

void TvdConversorAccessFirebird::GravaLog() {
    QFile f(m_pasta + QStringLiteral("LogMigracao.txt"));
    // A log file that can't be opened is passed over without an error, so the result of the
    // conversion doesn't depend on it.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        f.write((m_log.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

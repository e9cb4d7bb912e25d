/*
 * Turns a database configured for an integrator into a plain one at program start. The name read
 * from the database picks an integrator, which carries a converter holding the SQL statements; a
 * controller then asks for the safety copy, connects, converts and closes, in that order. Building
 * a converter already deletes the integrator scripts, before the controller has done anything. The
 * connection belongs to the data module and must be closed when the controller connects, so the
 * name lookup closes what it opened.
 */
#include "maintenance/ConversorIntegradora.h"

#include "core/app/ConfiguracaoAplicacao.h"
#include "core/db/AtualizacaoBanco.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/MetodosBanco.h"
#include "core/db/vdConnection.h"
#include "core/db/vdDataModule.h"
#include "core/text/LogFile.h"
#include "core/util/SistemaIni.h"
#include "core/util/Texto.h"
#include "maintenance/Manutencao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {
QString g_pastaScripts;

// Indexed by the numeric value of TTipoIntegradora, so both must keep the same order: "Pendrel"
// stands at 3, the value of TTipoIntegradora::Pendrel.
const char* const kNomesTipo[] = {"NONE", "Velmora", "Astrava", "Pendrel", "Varnel", "Osmarin", "Brisca"};
}  // namespace

QString MsgConversorIndefinido() { return QStringLiteral("Conversor padrão de banco indefinido."); }
QString MsgConexaoIndefinida() { return QStringLiteral("A conexão com o banco de dados não está definida corretamente."); }

// ---- converters

QString TConversor::RetornaCaminhoBanco(const QString& conexao) const {
    const QString chave = TipoBanco() == 1 ? QStringLiteral("Data Source") : QStringLiteral("DbName");
    // Line breaks and semicolons both part the entries: "User=a;DbName = C:/d.fdb" gives
    // "C:/d.fdb" for a Firebird converter. Only the first '=' of an entry splits it, so a value
    // may hold others. Without the key the result is empty.
    for (const QString& linha : conexao.split(QRegularExpression(QStringLiteral("[\\r\\n;]+")), Qt::SkipEmptyParts)) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0 && linha.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0) return linha.mid(igual + 1).trimmed();
    }
    return {};
}

void TConversor::DefinePastaScripts(const QString& pasta) { g_pastaScripts = pasta; }

void TConversor::ApagaScriptsIntegradora() {
    const QString pasta = g_pastaScripts.isEmpty() ? PastaScriptsAtualizacao() : g_pastaScripts;
    // A share folder installed read-only stays as it was shipped (its mode says so even to root).
    const QFileInfo info(pasta);
    if (!info.isDir() || !info.isWritable() || !info.permission(QFileDevice::WriteOwner)) return;
    // A script that is not there makes no difference, as the result of the removal is not looked
    // at.
    for (const char* nome : {"IntegradoraFB.sql", "Integradora.sql"}) QFile::remove(QDir(pasta).filePath(QLatin1String(nome)));
}

// Runs inside a constructor, where a virtual call reaches the PreencheLista of the class being
// built and not that of a class derived from it. TConversorNorvia therefore picks the
// SemInicializar base constructor and calls this itself, which fills its longer list and runs the
// deletion once.
void TConversor::Inicializa() {
    PreencheLista();
    ApagaScriptsIntegradora();
}

void TConversorFirebird::PreencheLista() {
    // The assignment replaces whatever the list held, so filling it again gives the same 11
    // statements.
    m_lista = {
        QStringLiteral("delete FROM emrControleTelasIntegradora"),
        QStringLiteral("delete FROM emrConfigIntegradora"),
        QStringLiteral("update evdEntidade set cdProcedencia = null"),
        QStringLiteral("update efabRacao set flIntegradora = 'N'"),
        QStringLiteral("update efabIngrediente set flIntegradora = 'N'"),
        QStringLiteral("update emrRaca set flIntegradora = 'N'"),
        QStringLiteral("update emrCausa set flIntegradora = 'N'"),
        QStringLiteral("update emrVacina set flIntegradora = 'N'"),
        QStringLiteral("update evdEntidade set flIntegradora = 'N'"),
        QStringLiteral("update emrMaterial set flIntegradora = 'N'"),
        QStringLiteral("update evdConta set flIntegradora = 'N'"),
    };
}

void TConversorNorvia::PreencheLista() {
    TConversorFirebird::PreencheLista();
    // Must follow the base call, whose assignment would wipe out this twelfth statement.
    m_lista << QStringLiteral("update emrempresa set flutilizaenqueteNorvia = 'S' where cdempresa > 0");
}

// ---- integrators

TIntegradoraPadrao::TIntegradoraPadrao(IConversorPadraoPtr conversor) : m_conversor(std::move(conversor)) {
    if (!m_conversor) throw EConversorIndefinido(MsgConversorIndefinido());
}

void TIntegradoraPadrao::ExecutaLista(TvdConnection& conexao, const QStringList& lista) {
    // An exception ends the loop with the earlier statements already run; undoing them rests on
    // the transaction opened in Converte.
    for (const QString& sql : lista) conexao.ExecutaComando(sql);
}

void TIntegradoraPadrao::Executa(TvdConnection& conexao) { ExecutaLista(conexao, m_conversor->GetLista()); }

QString TIntegradoraPadrao::NomeBackup() const {
    return QStringLiteral("BDAntesConversao") + (m_conversor->TipoBanco() == 1 ? QStringLiteral(".mdb") : QStringLiteral(".fbk"));
}

IConversorPadraoPtr TFabricaConversorPadrao::CriaConversor(TTipoIntegradora tipo) {
    if (tipo == TTipoIntegradora::Brisca) return std::make_shared<TConversorNorvia>();
    return std::make_shared<TConversorFirebird>();
}

TTipoIntegradora TFabricaPadraoIntegradora::GetTipo(const QString& nome) {
    // Starts at 1 because entry 0 is the fallback: "velmora" matches at 1, while an empty name
    // matches nothing and gives NONE.
    for (int i = 1; i < int(std::size(kNomesTipo)); ++i)
        if (nome.compare(QLatin1String(kNomesTipo[i]), Qt::CaseInsensitive) == 0) return TTipoIntegradora(i);
    return TTipoIntegradora::NONE;
}

QString TFabricaPadraoIntegradora::NomeTipo(TTipoIntegradora tipo) { return QLatin1String(kNomesTipo[int(tipo)]); }

IIntegradoraPtr TFabricaPadraoIntegradora::CriaIntegradora(const QString& nome) {
    const TTipoIntegradora tipo = GetTipo(nome);
    // For NONE the converter is dropped on return, and only the script deletion done by its
    // constructor remains.
    IConversorPadraoPtr conversor = TFabricaConversorPadrao::CriaConversor(tipo);
    switch (tipo) {
    case TTipoIntegradora::Velmora: return std::make_shared<TVelmora>(conversor);
    case TTipoIntegradora::Astrava: return std::make_shared<TAstrava>(conversor);
    case TTipoIntegradora::Pendrel: return std::make_shared<TPendrel>(conversor);
    case TTipoIntegradora::Varnel: return std::make_shared<TVarnel>(conversor);
    case TTipoIntegradora::Osmarin: return std::make_shared<TOsmarin>(conversor);
    case TTipoIntegradora::Brisca: return std::make_shared<TBrisca>(conversor);
    case TTipoIntegradora::NONE: break;
    }
    return nullptr;
}

// ---- controller

TConversorController::TConversorController(IIntegradoraPtr integradora, TvdConnection* conexao)
    : m_integradora(std::move(integradora)), m_conexao(conexao) {}

bool TConversorController::Conecta() {
    // An already open connection counts as a failure, so true means that this controller opened it
    // and may close it.
    if (!m_conexao || m_conexao->Connected()) return false;
    return ConectaBanco(*m_conexao, TConfiguracaoAplicacao::RetornaCaminhoBanco());
}

void TConversorController::Converte() {
    try {
        // Declared inside the try, so it is destroyed before the handler runs; leaving without
        // Commit is what keeps a half-done conversion out of the database.
        TEscopoTransacao transacao(*m_conexao);
        m_integradora->Executa(*m_conexao);
        transacao.Commit();
    } catch (const std::exception& e) {
        throw EErroConversaoPadrao(MensagemDaExcecao(e));
    }
}

void TConversorController::Executa() {
    if (!m_integradora) return;
    // An empty date makes the maintenance due, so the hook's copy is a fresh one.
    m_dataManutencao = LeIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao"));
    // The old value is kept in m_dataManutencao and written back only on the path where no copy
    // was made.
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao"), QString());
    if (gancho && gancho(m_integradora->NomeBackup())) {
        bool conectou = false;
        try {
            // Stays false for a missing connection or one opened elsewhere, which keeps the close
            // below from touching either.
            conectou = Conecta();
            if (!conectou) throw EConexaoIndefinida(MsgConexaoIndefinida());
            Converte();
        } catch (const std::exception& e) {
            // A failed connection or conversion ends here in the log and does not reach the
            // caller, so the start-up goes on.
            GravaLogConexao(TConfiguracaoAplicacao::RetornaCaminhoBanco(),
                            QStringLiteral(">> Erro ao converter Banco: ") + MensagemDaExcecao(e));
        }
        // The program's own start opens the connection again as it always does.
        if (conectou) FechaConexao(*m_conexao);
        return;
    }
    GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("DataUltimaManutencao"), m_dataManutencao);
}

// ---- start-up

namespace uvdConversorController {

QString LeNomeIntegradora() {
    if (!vdDataModule) return {};
    TvdConnection& conexao = vdDataModule->ADOConnection();
    // Remembers who opened the connection: one found open is left open on each way out, one opened
    // here is closed even when the query throws.
    const bool abriu = !conexao.Connected();
    if (abriu && !ConectaBanco(conexao, TConfiguracaoAplicacao::RetornaCaminhoBanco()))
        throw EErroConexao(MsgConexaoIndefinida());
    QString nome;
    try {
        QSqlQuery q = conexao.Executa(QStringLiteral("select nmintegradora from emrconfigintegradora"));
        if (q.next()) nome = q.value(0).toString();
        q.finish();
    } catch (...) {
        if (abriu) FechaConexao(conexao);
        throw;
    }
    if (abriu) FechaConexao(conexao);
    return RemoveAcentos(nome).trimmed();
}

void ExecutaConversaoIntegradora(const TGanchoCopiaConversao& gancho) {
    // The name must be read before the controller runs, and a null integrator makes its Executa
    // return without touching the maintenance date.
    IIntegradoraPtr integradora = TFabricaPadraoIntegradora::CriaIntegradora(LeNomeIntegradora());
    TConversorController controlador(integradora, vdDataModule ? &vdDataModule->ADOConnection() : nullptr);
    controlador.gancho = gancho;
    controlador.Executa();
}

void ExecutaConversaoIntegradora() { ExecutaConversaoIntegradora(&TuvdManutencao::CopiaSegurancaAntesConversao); }

}  // namespace uvdConversorController

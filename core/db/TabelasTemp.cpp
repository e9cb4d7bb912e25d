#include "core/db/TabelasTemp.h"

#include "core/db/MetodosBanco.h"

#include "core/util/Sessao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/Excecoes.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

using T = TvdDBType;


static std::unique_ptr<TvdConnection> abreSegundaConexao(TvdConnection& c);

// The context variable that tells other attachments "this run is alive".
static const char* const kVariavelConexao = "MIREL_IDCONEXAOBD";

// ---- TvdSessaoTabTemp: connection number ---------------------------------------------------

TvdSessaoTabTemp::TvdSessaoTabTemp(TvdConnection& conexao, std::vector<TTabelaTempRegistro>& registro)
    : m_conexao(conexao), m_registro(registro) {}

TvdSessaoTabTemp::~TvdSessaoTabTemp() = default;

void TvdSessaoTabTemp::Executa(const QString& sql) {
    TvdQuery q(&m_conexao);
    q.SQL() << sql;
    q.ExecSQL();
}

bool TvdSessaoTabTemp::Existe(const QString& sqlConsulta) {
    TvdQuery q(&m_conexao);
    q.SQL() << sqlConsulta;
    q.Open();
    return !q.IsEmpty();
}

TvdConnection& TvdSessaoTabTemp::conexaoDDL() {
    if (!m_conexaoDDL || !m_conexaoDDL->Connected()) m_conexaoDDL = abreSegundaConexao(m_conexao);
    return *m_conexaoDDL;
}

// Runs one statement in a transaction of its own on `alvo`, reporting it through `logs`.
static void executaComCommit(TvdConnection& alvo, TvdConnection& logs, const QString& sql) {
    QSqlDatabase db = alvo.Database();
    if (!db.transaction()) throw EvdErroBanco(db.lastError().text());
    logs.NotificaInicio(sql);
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        const QString erro = q.lastError().text();
        q.finish();
        db.rollback();
        logs.NotificaFim(0);
        throw EvdErroBanco(erro);
    }
    q.finish();
    if (!db.commit()) {
        const QString erro = db.lastError().text();
        db.rollback();
        logs.NotificaFim(0);
        throw EvdErroBanco(erro);
    }
    logs.NotificaFim(0);
}

static std::unique_ptr<TvdConnection> abreSegundaConexao(TvdConnection& c) {
    auto r = std::make_unique<TvdConnection>(c.Nome() + QStringLiteral("-ddl-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    r->SetConnectionString(c.ConnectionString());
    r->SetCredenciais(c.Usuario(), c.Senha());
    r->Open();
    return r;
}

void ExecutaDDLTransacaoPropria(TvdConnection& conexao, const QString& sql) {
    if (!conexao.InTransaction()) {
        executaComCommit(conexao, conexao, sql);
        return;
    }
    auto segunda = abreSegundaConexao(conexao);
    executaComCommit(*segunda, conexao, sql);
}

void TvdSessaoTabTemp::ExecutaDDL(const QString& sql) {
    if (!m_conexao.InTransaction()) {
        executaComCommit(m_conexao, m_conexao, sql);
        return;
    }
    executaComCommit(conexaoDDL(), m_conexao, sql);
}

void TvdSessaoTabTemp::marcaConexaoViva() {
    try {
        TvdQuery q(&m_conexao);
        q.SQL() << QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', '%1', %2) AS X FROM RDB$DATABASE")
                       .arg(QLatin1String(kVariavelConexao))
                       .arg(m_numero);
        q.Open();
    } catch (const EvdErro&) {
    }
}

bool TvdSessaoTabTemp::criaEstruturaConexoes() {
    try {
        if (!Existe(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'EVDUSUARIOCONEXAOBD'")))
            ExecutaDDL(QStringLiteral("CREATE TABLE EVDUSUARIOCONEXAOBD (IDCONEXAOBD INTEGER NOT NULL PRIMARY KEY, "
                                      "CDUSUARIO INTEGER NOT NULL, DTCONEXAOBDSAIDA TIMESTAMP)"));
        if (!Existe(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'SEQ_EVDUSUARIOCONEXAOBD'"))) {
            ExecutaDDL(QStringLiteral("CREATE SEQUENCE SEQ_EVDUSUARIOCONEXAOBD"));
            TvdQuery q(&m_conexao);
            q.SQL() << QStringLiteral("SELECT COALESCE(MAX(IDCONEXAOBD), 0) AS ID FROM EVDUSUARIOCONEXAOBD");
            q.Open();
            ExecutaDDL(QStringLiteral("ALTER SEQUENCE SEQ_EVDUSUARIOCONEXAOBD RESTART WITH ") +
                       QString::number(q.FieldByName(QStringLiteral("ID")).AsInteger()));
        }
        return true;
    } catch (const EvdErro&) {
        return false;
    }
}

bool TvdSessaoTabTemp::RegistraSessaoConexao() {
    if (SessaoConexaoDefinida()) {
        marcaConexaoViva();  // the connection may have been opened again
        return true;
    }
    if (!EhFirebird()) return false;
    const QString proximo = QStringLiteral("SELECT next value for SEQ_EVDUSUARIOCONEXAOBD AS ID FROM rdb$database");
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        try {
            TvdQuery q(&m_conexao);
            q.SQL() << proximo;
            q.Open();
            m_numero = static_cast<int>(q.FieldByName(QStringLiteral("ID")).AsInteger());
            marcaConexaoViva();
            return true;
        } catch (const EvdErro&) {
            if (tentativa == 0 && !criaEstruturaConexoes()) return false;
        }
    }
    return false;
}

void TvdSessaoTabTemp::InsereSessaoConexao() {
    if (!EhFirebird() || !SessaoConexaoDefinida()) return;
    Executa(QStringLiteral("INSERT INTO EVDUSUARIOCONEXAOBD (IDCONEXAOBD, CDUSUARIO) values (%1,0)").arg(m_numero));
}

void TvdSessaoTabTemp::GravaUsuarioSessaoConexao(const QString& cdUsuario) {
    if (!EhFirebird() || !SessaoConexaoDefinida()) return;
    bool ok = false;
    const qint64 usuario = cdUsuario.trimmed().toLongLong(&ok);
    if (!ok) throw EvdErro(QStringLiteral("'%1' não é um valor inteiro válido").arg(cdUsuario));
    Executa(QStringLiteral("UPDATE EVDUSUARIOCONEXAOBD SET CDUSUARIO = %1 WHERE IDCONEXAOBD = %2 ").arg(usuario).arg(m_numero));
}

bool TvdSessaoTabTemp::FinalizaSessaoConexao() {
    if (!EhFirebird() || !SessaoConexaoDefinida()) return false;
    try {
        Executa(QStringLiteral("UPDATE EVDUSUARIOCONEXAOBD SET DTCONEXAOBDSAIDA = CURRENT_TIMESTAMP WHERE IDCONEXAOBD = ") +
                QString::number(m_numero));
    } catch (const EvdErro&) {
    }
    return false;
}

// ---- names ---------------------------------------------------------------------------------

QString TvdSessaoTabTemp::RetornaNomeObjetoSessao(const QString& prefixo, const QString& nomeLogico) const {
    const QString inicio = prefixo + QStringLiteral("T_");
    if (!EhFirebird()) {
        QString usuario = Sessao().cdUsuario;
        usuario.replace(QLatin1Char('-'), QLatin1Char('_'));
        return inicio + nomeLogico + QLatin1Char('_') + usuario;
    }
    const QString sufixo = SessaoConexaoDefinida() ? QString::number(m_numero) : Sessao().cdUsuario;
    return inicio + (nomeLogico + QLatin1Char('_') + sufixo).right(25);
}

QString TvdSessaoTabTemp::NomeObjetoTemporario(const QString& tabela, const QString& colunas, const QString& prefixo) const {
    QString limpas = colunas;
    limpas.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    const QString sufixo = SessaoConexaoDefinida() ? QString::number(m_numero) : Sessao().cdUsuario;
    const QString unido = tabela + limpas + sufixo;
    const QChar quarto = tabela.size() >= 4 ? tabela.at(3) : QLatin1Char('X');
    const QString nome = QString(quarto) + QLatin1Char('_') + prefixo + unido.right(28);
    if (nome.size() > 31)
        throw EvdErro(QStringLiteral("O nome do índice \"%1\" da tabela de trabalho \"%2\" passa de 31 caracteres.").arg(nome, tabela));
    if (!IdentificadorSQLValido(nome)) throw EvdErro(QStringLiteral("Nome de índice inválido: \"%1\"").arg(nome));
    return nome;
}

QString TvdSessaoTabTemp::QualificaTabelaBancoAuxiliar(const QString& nome) const {
    if (CriaTabTempFora && Sessao().tipoBanco == T::vddbtypeMSAccess && !BancoDemonstracao)
        return QLatin1Char('[') + ArquivoBancoAuxiliar + QStringLiteral("].") + nome;
    return nome;
}

// ---- registry ------------------------------------------------------------------------------

TTabelaTempRegistro* TvdSessaoTabTemp::Localiza(const QString& nomeFisico) {
    for (TTabelaTempRegistro& r : m_registro)
        if (r.nmtabela.compare(nomeFisico, Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

void TvdSessaoTabTemp::RegistraTabela(const QString& nomeLogico, const QStringList& definicoes) {
    const QString fisico = RetornaNomeObjetoSessao(QStringLiteral("AUX"), nomeLogico);
    if (!IdentificadorSQLValido(fisico)) throw EvdErro(QStringLiteral("Nome de tabela de trabalho inválido: \"%1\"").arg(nomeLogico));
    if (TTabelaTempRegistro* r = Localiza(fisico)) {
        // The last 25 characters decide the name: two long names may end alike.
        if (r->nmlogico.compare(nomeLogico, Qt::CaseInsensitive) != 0)
            throw EvdErro(QStringLiteral("As tabelas de trabalho \"%1\" e \"%2\" teriam o mesmo nome \"%3\".")
                              .arg(r->nmlogico, nomeLogico, fisico));
        return;
    }
    TTabelaTempRegistro r;
    r.codigo = static_cast<int>(m_registro.size()) + 1;
    r.nmtabela = fisico;
    r.nmlogico = nomeLogico;
    r.nmcolunas = definicoes.join(QLatin1Char(','));
    r.flcriada = false;
    m_registro.push_back(r);
}

static bool contemNome(const QString& lista, const QString& nome) {
    for (const QString& n : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (n.trimmed().compare(nome, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void TvdSessaoTabTemp::RegistraIndice(const QString& nomeLogico, const QString& colunas, bool ascendente,
                                      const QString& unico, const QString& nomeIndice) {
    TTabelaTempRegistro* r = Localiza(RetornaNomeObjetoSessao(QStringLiteral("AUX"), nomeLogico));
    if (!r || contemNome(r->nmindices, nomeIndice)) return;
    for (const TTabelaTempRegistro& outra : m_registro)
        if (&outra != r && contemNome(outra.nmindices, nomeIndice))
            throw EvdErro(QStringLiteral("O índice \"%1\" da tabela de trabalho \"%2\" já pertence a \"%3\".")
                              .arg(nomeIndice, nomeLogico, outra.nmlogico));
    for (const QString& c : colunas.split(QLatin1Char(','))) ExigeIdentificadorSQL(c.trimmed());
    const QString sql = (ascendente ? QStringLiteral("CREATE ") : QStringLiteral("CREATE DESCENDING ")) +
                        (unico.compare(QLatin1String("U"), Qt::CaseInsensitive) == 0 ? QStringLiteral("UNIQUE") : QString()) +
                        QStringLiteral(" INDEX ") + nomeIndice + QStringLiteral(" ON ") + r->nmtabela + QStringLiteral(" (") + colunas +
                        QStringLiteral("); ");
    if (!r->nmindices.isEmpty()) r->nmindices += QLatin1Char(',');
    r->nmindices += nomeIndice;
    r->sqlindices += sql;
}

void TvdSessaoTabTemp::RegistraSequence(const QString& nomeLogico, const QString& coluna) {
    if (TTabelaTempRegistro* r = Localiza(RetornaNomeObjetoSessao(QStringLiteral("AUX"), nomeLogico)))
        r->nmsequences = ExigeIdentificadorSQL(coluna);
}

void TvdSessaoTabTemp::MarcaNaoCriada(const QString& nomeFisico) {
    if (TTabelaTempRegistro* r = Localiza(nomeFisico)) r->flcriada = false;
}

// ---- use -----------------------------------------------------------------------------------

QString TvdSessaoTabTemp::RetornaTabelaTemp(const QString& nomeLogico) {
    const QString fisico = RetornaNomeObjetoSessao(QStringLiteral("AUX"), nomeLogico);
    const TTabelaTempRegistro* r = Localiza(fisico);
    if (!r || !r->flcriada) CriaTabelaTemp(nomeLogico);
    return QualificaTabelaBancoAuxiliar(fisico);
}

QString TvdSessaoTabTemp::CriaTabelaTemp(const QString& nomeLogico) {
    TvdFabricaTabTemp f(*this, nomeLogico);
    return f.RetornaTabela();
}

void TvdSessaoTabTemp::RecriaTabelaTemp(const QString& nomeLogico) {
    TvdFabricaTabTemp f(*this, nomeLogico);
    f.RecriaTabela();
}

void TvdSessaoTabTemp::ReiniciaTabelasTemp() {
    TvdFabricaTabTemp f(*this, QString());
    f.ReiniciaTabelas();
}

// ---- left-overs ----------------------------------------------------------------------------

static QSet<int> numerosDaConsulta(TvdConnection& c, const QString& sql) {
    QSet<int> r;
    TvdQuery q(&c);
    q.SQL() << sql;
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        if (!q.Fields(0).IsNull()) r.insert(static_cast<int>(q.Fields(0).AsInteger()));
    return r;
}

static QStringList nomesDaConsulta(TvdConnection& c, const QString& sql) {
    QStringList r;
    TvdQuery q(&c);
    q.SQL() << sql;
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed();
    return r;
}

bool EhTabelaTemporariaAccessDoUsuario(const QString& nome, const QString& usuario) {
    const QString n = nome.trimmed();
    if (usuario.isEmpty() || !(n.startsWith(QLatin1String("AUX"), Qt::CaseInsensitive) || n.startsWith(QLatin1Char('X'), Qt::CaseInsensitive)))
        return false;
    if (!n.endsWith(usuario, Qt::CaseInsensitive) || n.size() == usuario.size()) return false;
    return !n.at(n.size() - usuario.size() - 1).isDigit();
}

int TvdSessaoTabTemp::ApagaObjetosTemporarios(const QString& usuario) {
    int apagados = 0;
    if (!m_conexao.Connected()) return 0;
    if (!EhFirebird()) {
        QString u = usuario;
        u.replace(QLatin1Char('-'), QLatin1Char('_'));
        for (const QString& t : m_conexao.Database().tables(QSql::Tables)) {
            if (!EhTabelaTemporariaAccessDoUsuario(t, u) || !IdentificadorSQLValido(t.trimmed())) continue;
            try {
                Executa(QStringLiteral("DROP TABLE ") + t.trimmed());
                ++apagados;
            } catch (const EvdErro&) {
            }
        }
        return apagados;
    }
    if (m_numero <= 0) return 0;
    bool ok = false;
    const qint64 cdUsuario = usuario.trimmed().toLongLong(&ok);
    if (!ok) return 0;

    QSet<int> antigas;
    try {
        antigas = numerosDaConsulta(m_conexao, QStringLiteral("SELECT IDCONEXAOBD FROM EVDUSUARIOCONEXAOBD WHERE CDUSUARIO = %1 AND IDCONEXAOBD <> %2")
                                                   .arg(cdUsuario)
                                                   .arg(m_numero));
        // A run still attached keeps its tables, even when it is the same user's.
        QSet<int> vivas;
        try {
            // only the database administrator sees the other attachments in the monitoring tables
            TvdQuery u(&m_conexao);
            u.SQL() << QStringLiteral("SELECT CURRENT_USER AS U FROM RDB$DATABASE");
            u.Open();
            if (u.FieldByName(QStringLiteral("U")).AsString().trimmed().compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) != 0)
                throw EvdErro(QStringLiteral("sem monitoramento"));
            vivas = numerosDaConsulta(m_conexao, QStringLiteral("SELECT CAST(MON$VARIABLE_VALUE AS INTEGER) FROM MON$CONTEXT_VARIABLES "
                                                                "WHERE MON$VARIABLE_NAME = '%1' AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION")
                                                     .arg(QLatin1String(kVariavelConexao)));
        } catch (const EvdErro&) {
            // no monitoring: only runs that ended normally are known to be gone
            antigas &= numerosDaConsulta(m_conexao, QStringLiteral("SELECT IDCONEXAOBD FROM EVDUSUARIOCONEXAOBD WHERE CDUSUARIO = %1 "
                                                                   "AND DTCONEXAOBDSAIDA IS NOT NULL")
                                                        .arg(cdUsuario));
        }
        antigas -= vivas;
    } catch (const EvdErro&) {
        return 0;
    }
    if (antigas.isEmpty()) return 0;

    static const QRegularExpression reTabela(QStringLiteral("^AUXT_.+_(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reSequencia(QStringLiteral("^SEQT_.+_(\\d+)P?$"), QRegularExpression::CaseInsensitiveOption);
    QStringList comandos;
    try {
        for (const QString& t : nomesDaConsulta(m_conexao, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE "
                                                                          "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                                                                          "AND RDB$RELATION_NAME STARTING WITH 'AUXT_'"))) {
            const auto m = reTabela.match(t);
            if (m.hasMatch() && antigas.contains(m.captured(1).toInt())) comandos << QStringLiteral("DROP TABLE ") + IdentificadorCitadoSQL(t);
        }
        for (const QString& s : nomesDaConsulta(m_conexao, QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE "
                                                                          "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                                                          "AND RDB$GENERATOR_NAME STARTING WITH 'SEQT_'"))) {
            const auto m = reSequencia.match(s);
            if (m.hasMatch() && antigas.contains(m.captured(1).toInt()))
                comandos << QStringLiteral("DROP SEQUENCE ") + IdentificadorCitadoSQL(s);
        }
    } catch (const EvdErro&) {
        return 0;
    }
    // Tables first: their triggers use the sequences.
    for (const QString& c : comandos) {
        try {
            ExecutaDDL(c);
            ++apagados;
        } catch (const EvdErro&) {
            // in use or already gone: it stays for a later run
        }
    }
    return apagados;
}

// ---- TvdFabricaTabTemp -----------------------------------------------------------------------

TvdFabricaTabTemp::TvdFabricaTabTemp(TvdSessaoTabTemp& sessao, const QString& nomeLogico)
    : m_sessao(sessao), m_nomeLogico(nomeLogico), m_nomeFisico(sessao.RetornaNomeObjetoSessao(QStringLiteral("AUX"), nomeLogico)) {}

bool TvdFabricaTabTemp::LocalizaTabela() {
    m_entrada = m_sessao.Localiza(m_nomeFisico);
    return m_entrada != nullptr;
}

bool TvdFabricaTabTemp::TabelaCriada() const { return m_entrada && m_entrada->flcriada && !m_entrada->nmtabela.isEmpty(); }

QString TvdFabricaTabTemp::RetornaTabela() {
    if (LocalizaTabela() && !TabelaCriada()) CriaTabela();
    return m_nomeFisico;
}

void TvdFabricaTabTemp::RecriaTabela() {
    if (LocalizaTabela()) {
        m_sessao.MarcaNaoCriada(m_nomeFisico);
        CriaTabela();
    }
}

void TvdFabricaTabTemp::ReiniciaTabelas() {
    for (TTabelaTempRegistro& r : m_sessao.Registro()) r.flcriada = false;
}

static QString consultaTabelaExiste(const QString& nomeFisico) {
    return QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ") + TextoSQL(nomeFisico.toUpper());
}

void TvdFabricaTabTemp::CriaTabela() {
    if (!m_entrada && !LocalizaTabela()) return;
    if (m_sessao.Conexao().InTransaction()) {
        criaDentroDeTransacao();
        return;
    }
    const bool global = m_sessao.CriaTabTempFora && EhFirebird();
    const QString sql = QStringLiteral("RECREATE ") + (global ? QStringLiteral("global temporary") : QString()) + QStringLiteral(" TABLE ") +
                        m_nomeFisico + QLatin1Char('(') + m_entrada->nmcolunas + QLatin1Char(')') +
                        (global ? QStringLiteral("on commit preserve rows") : QString());
    try {
        m_sessao.ExecutaDDL(sql);
    } catch (const EvdErro&) {
        // A table that exists and is in use cannot be re-created: it is emptied instead. Any
        // other refusal (no table behind it) is the real error, not a later "Table unknown".
        if (!m_sessao.Existe(consultaTabelaExiste(m_nomeFisico))) throw;
        esvaziaExistente();
        return;
    }
    m_entrada->flcriada = true;
    if (!m_entrada->nmindices.isEmpty()) CriaIndices();
    if (!m_entrada->nmsequences.isEmpty()) CriaTrigger();
}

// A running transaction sees only the tables that existed when it began (snapshot), so
// a table is never created for it: one that exists is emptied inside the transaction
// and its numbering restarted; one that does not is created and committed on the side
// for the next use, and this use is refused.
void TvdFabricaTabTemp::criaDentroDeTransacao() {
    if (!m_sessao.Existe(consultaTabelaExiste(m_nomeFisico))) {
        auto lado = abreSegundaConexao(m_sessao.Conexao());
        std::vector<TTabelaTempRegistro> registro{*m_entrada};
        TvdSessaoTabTemp sessao(*lado, registro);
        sessao.CriaTabTempFora = m_sessao.CriaTabTempFora;
        sessao.DefineNumeroConexao(m_sessao.NumeroConexao());
        sessao.CriaTabelaTemp(m_nomeLogico);
        throw EvdErro(QStringLiteral("A tabela de trabalho \"%1\" foi usada pela primeira vez durante uma transação; "
                                     "ela foi criada e poderá ser usada depois que a transação terminar.")
                          .arg(m_nomeLogico));
    }
    esvaziaExistente();
}

void TvdFabricaTabTemp::esvaziaExistente() {
    m_sessao.Executa(QStringLiteral("DELETE FROM ") + m_nomeFisico);
    m_entrada->flcriada = true;
    if (!m_entrada->nmsequences.isEmpty()) {
        const QString sequencia = m_sessao.RetornaNomeSequencia(m_nomeLogico);
        TvdQuery q(&m_sessao.Conexao());
        if (vdCustomSQL.ExisteGenerator(q, sequencia)) m_sessao.ExecutaDDL(QStringLiteral("ALTER SEQUENCE ") + sequencia + QStringLiteral(" RESTART WITH 0"));
    }
}

void TvdFabricaTabTemp::CriaIndices() {
    const QStringList comandos = m_entrada->sqlindices.split(QLatin1Char(';'));
    const QStringList nomes = m_entrada->nmindices.split(QLatin1Char(','));
    TvdQuery q(&m_sessao.Conexao());
    for (int i = 0; i + 1 < comandos.size(); ++i) {
        const QString nome = nomes.value(i).trimmed();
        if (!vdCustomSQL.ExisteIndice(q, nome)) m_sessao.ExecutaDDL(comandos[i].trimmed());
    }
}

QString TvdFabricaTabTemp::CriaSequencia() {
    const QString nome = m_sessao.RetornaNomeSequencia(m_nomeLogico);
    TvdQuery q(&m_sessao.Conexao());
    if (!vdCustomSQL.ExisteGenerator(q, nome)) m_sessao.ExecutaDDL(QStringLiteral("CREATE SEQUENCE ") + nome);
    return nome;
}

void TvdFabricaTabTemp::CriaTrigger() {
    const QString sequencia = CriaSequencia();
    const QString coluna = m_entrada->nmsequences;
    const QStringList linhas = {QStringLiteral("RECREATE TRIGGER ") + m_sessao.NomeTrigger(m_nomeFisico) + QStringLiteral(" FOR ") + m_nomeFisico,
                                QStringLiteral("ACTIVE BEFORE INSERT POSITION 0  AS"),
                                QStringLiteral("BEGIN"),
                                QStringLiteral("  IF (NEW.") + coluna + QStringLiteral(" IS NULL) THEN"),
                                QStringLiteral("    NEW.") + coluna + QStringLiteral(" = GEN_ID(") + sequencia + QStringLiteral(",1);"),
                                QStringLiteral("END")};
    m_sessao.ExecutaDDL(linhas.join(QLatin1Char('\n')));
    m_sessao.ExecutaDDL(QStringLiteral("SET GENERATOR ") + sequencia + QStringLiteral(" TO 0"));
}

// ---- the program's session -----------------------------------------------------------------

TvdSessaoTabTemp& SessaoTabTemp() {
    static std::unique_ptr<TvdSessaoTabTemp> sessao;
    static TvdDataModule* dono = nullptr;
    if (!vdDataModule) throw EvdErro(QStringLiteral("O módulo de dados não foi criado."));
    if (!sessao || dono != vdDataModule) {
        sessao = std::make_unique<TvdSessaoTabTemp>(vdDataModule->ADOConnection(), vdDataModule->cdsListaTabelasTemp());
        sessao->CriaTabTempFora = CriaTabelasTemporariasFora();  // BD_CONFIG.ini, read at start
        dono = vdDataModule;
        // the session refers to the module's connection and registry: it goes with them
        QObject::connect(vdDataModule, &QObject::destroyed, [] {
            sessao.reset();
            dono = nullptr;
        });
    }
    return *sessao;
}

QString RetornaTabelaTemp(const QString& nomeLogico) { return SessaoTabTemp().RetornaTabelaTemp(nomeLogico); }
QString CriaTabelaTemp(const QString& nomeLogico) { return SessaoTabTemp().CriaTabelaTemp(nomeLogico); }
void RecriaTabelaTemp(const QString& nomeLogico) { SessaoTabTemp().RecriaTabelaTemp(nomeLogico); }
void ReiniciaTabelasTemp() { SessaoTabTemp().ReiniciaTabelasTemp(); }
QString RetornaNomeSequencia(const QString& nomeLogico) { return SessaoTabTemp().RetornaNomeSequencia(nomeLogico); }
QString RetornaNomeObjetoSessao(const QString& prefixo, const QString& nomeLogico) {
    return SessaoTabTemp().RetornaNomeObjetoSessao(prefixo, nomeLogico);
}
QString QualificaTabelaBancoAuxiliar(const QString& nome) { return SessaoTabTemp().QualificaTabelaBancoAuxiliar(nome); }
bool SessaoConexaoDefinida() { return SessaoTabTemp().SessaoConexaoDefinida(); }
bool RegistraSessaoConexao() { return SessaoTabTemp().RegistraSessaoConexao(); }
void InsereSessaoConexao() { SessaoTabTemp().InsereSessaoConexao(); }
void GravaUsuarioSessaoConexao(const QString& cdUsuario) { SessaoTabTemp().GravaUsuarioSessaoConexao(cdUsuario); }
bool FinalizaSessaoConexao() { return SessaoTabTemp().FinalizaSessaoConexao(); }

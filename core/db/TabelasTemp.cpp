/*
 * Names, creates, empties and removes the program's work tables: global temporary tables shared by
 * all connections on Firebird, and ordinary tables per user elsewhere. Tables, indexes and
 * numbering columns are first declared in a registry; the first request for a table then goes
 * through TvdFabricaTabTemp, which empties or creates it and marks the entry, so later requests
 * just return the name. On Firebird a signature kept in the table's comment tells whether the
 * table matches its declaration. DDL is committed on its own, through a second connection when the
 * main one is inside a transaction. TTabelasDaTransacao redirects chosen names to twin tables
 * while its transaction lasts.
 */
#include "core/db/TabelasTemp.h"

#include "core/db/MetodosBanco.h"

#include "core/util/Sessao.h"
#include "core/db/ConexaoValores.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/Excecoes.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

using T = TvdDBType;



// The context variable that tells other attachments "this run is alive".
static const char* const kVariavelConexao = "MIREL_IDCONEXAOBD";

// ---- TvdSessaoTabTemp: connection number ---------------------------------------------------

TvdSessaoTabTemp::TvdSessaoTabTemp(TvdConnection& conexao, std::vector<TTabelaTempRegistro>& registro)
    : m_conexao(conexao), m_registro(registro) {}

TvdSessaoTabTemp::~TvdSessaoTabTemp() = default;

// Runs on the session's own connection, and so inside the transaction the caller may have open.
// Schema changes go through ExecutaDDL instead.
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
    // The second connection is opened at the first need and kept for later DDL; it is opened again
    // if it has dropped.
    if (!m_conexaoDDL || !m_conexaoDDL->Connected()) m_conexaoDDL = AbreConexaoIrma(m_conexao, QStringLiteral("ddl"));
    return *m_conexaoDDL;
}

// Runs one statement in a transaction of its own on `alvo`, reporting it through `logs`.
static void executaComCommit(TvdConnection& alvo, TvdConnection& logs, const QString& sql) {
    // A start notice is given only once the transaction has begun, and each way out after that
    // gives one end notice, so the two stay paired in the log.
    QSqlDatabase db = alvo.Database();
    if (!db.transaction()) throw EvdErroBanco(db.lastError().text());
    logs.NotificaInicio(sql);
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        // The message is copied first, because ending the query and rolling back may replace what
        // the driver reports as its last error.
        const QString erro = q.lastError().text();
        q.finish();
        db.rollback();
        logs.NotificaFim(0);
        throw EvdErroBanco(erro);
    }
    // The query is released before the commit, so no active statement is left on the transaction
    // being ended.
    q.finish();
    if (!db.commit()) {
        const QString erro = db.lastError().text();
        db.rollback();
        logs.NotificaFim(0);
        throw EvdErroBanco(erro);
    }
    logs.NotificaFim(0);
}


// For callers without a session object. Inside a transaction the statement runs on a connection
// opened just for it, since a commit on the caller's connection would end the caller's work too.
void ExecutaDDLTransacaoPropria(TvdConnection& conexao, const QString& sql) {
    if (!conexao.InTransaction()) {
        executaComCommit(conexao, conexao, sql);
        return;
    }
    auto segunda = AbreConexaoIrma(conexao, QStringLiteral("ddl"));
    executaComCommit(*segunda, conexao, sql);
}

// Same choice as ExecutaDDLTransacaoPropria, but the second connection is the one the session
// keeps. The statement is committed at once and stays even if the caller's transaction is later
// rolled back.
void TvdSessaoTabTemp::ExecutaDDL(const QString& sql) {
    if (!m_conexao.InTransaction()) {
        executaComCommit(m_conexao, m_conexao, sql);
        return;
    }
    executaComCommit(conexaoDDL(), m_conexao, sql);
}

// Stores the connection number in a session variable of this attachment. Another run's
// ApagaObjetosTemporarios reads these variables to learn which numbers are still in use. An error
// here is ignored, so the registration goes on without the mark.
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

// Makes the control table and its sequence, each only when missing. Errors become false, which
// tells RegistraSessaoConexao not to try again.
bool TvdSessaoTabTemp::criaEstruturaConexoes() {
    try {
        if (!Existe(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'EVDUSUARIOCONEXAOBD'")))
            ExecutaDDL(QStringLiteral("CREATE TABLE EVDUSUARIOCONEXAOBD (IDCONEXAOBD INTEGER NOT NULL PRIMARY KEY, "
                                      "CDUSUARIO INTEGER NOT NULL, DTCONEXAOBDSAIDA TIMESTAMP)"));
        if (!Existe(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'SEQ_EVDUSUARIOCONEXAOBD'"))) {
            ExecutaDDL(QStringLiteral("CREATE SEQUENCE SEQ_EVDUSUARIOCONEXAOBD"));
            TvdQuery q(&m_conexao);
            // A new sequence may meet a table that already has rows, so it is set from the highest
            // number recorded there; COALESCE gives 0 for an empty table.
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

// Gives the session its number, taken from the sequence. A number already held is kept and only
// marked again. False means that there is no number, either because the database is not Firebird
// or because the control structure could not be used.
bool TvdSessaoTabTemp::RegistraSessaoConexao() {
    if (SessaoConexaoDefinida()) {
        marcaConexaoViva();  // the connection may have been opened again
        return true;
    }
    if (!EhFirebird()) return false;
    const QString proximo = QStringLiteral("SELECT next value for SEQ_EVDUSUARIOCONEXAOBD AS ID FROM rdb$database");
    // The first pass normally succeeds. When the sequence is missing it fails,
    // criaEstruturaConexoes builds what is needed, and the second pass asks again; a second
    // failure leaves the loop and returns false.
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

// Needs the number from RegistraSessaoConexao and does nothing without it. The row starts with
// user 0 until GravaUsuarioSessaoConexao writes the real one.
void TvdSessaoTabTemp::InsereSessaoConexao() {
    if (!EhFirebird() || !SessaoConexaoDefinida()) return;
    Executa(QStringLiteral("INSERT INTO EVDUSUARIOCONEXAOBD (IDCONEXAOBD, CDUSUARIO) values (%1,0)").arg(m_numero));
}

void TvdSessaoTabTemp::GravaUsuarioSessaoConexao(const QString& cdUsuario) {
    if (!EhFirebird() || !SessaoConexaoDefinida()) return;
    bool ok = false;
    // The code is converted to a number before it enters the statement: " 12 " becomes 12, while
    // "12a" or an empty text raises an error.
    const qint64 usuario = cdUsuario.trimmed().toLongLong(&ok);
    if (!ok) throw EvdErro(QStringLiteral("'%1' não é um valor inteiro válido").arg(cdUsuario));
    Executa(QStringLiteral("UPDATE EVDUSUARIOCONEXAOBD SET CDUSUARIO = %1 WHERE IDCONEXAOBD = %2 ").arg(usuario).arg(m_numero));
}

bool TvdSessaoTabTemp::FinalizaSessaoConexao() {
    if (!EhFirebird() || !SessaoConexaoDefinida()) return false;
    try {
        // The exit time is what lets ApagaObjetosTemporarios recognise an ended run when it cannot
        // read the monitoring tables. A failure is ignored.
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
        // A hyphen is not allowed in an unquoted identifier. ApagaObjetosTemporarios makes the
        // same replacement, and the two must agree for it to find the tables.
        usuario.replace(QLatin1Char('-'), QLatin1Char('_'));
        return inicio + nomeLogico + QLatin1Char('_') + usuario;
    }
    const QString sufixo = SessaoConexaoDefinida() ? QString::number(m_numero) : Sessao().cdUsuario;
    // The cut keeps the end of the text, so the number survives and the start of a long name is
    // lost. With number 42, a 30-character name keeps its last 22 characters plus "_42".
    return inicio + (nomeLogico + QLatin1Char('_') + sufixo).right(25);
}

// On Firebird the name carries no connection number, because one table serves all connections.
// "AUXT_" plus at most 25 characters makes 30. Elsewhere the user code becomes part of the name.
QString TvdSessaoTabTemp::NomeTabelaTrabalho(const QString& nomeLogico) const {
    if (!EhFirebird()) return RetornaNomeObjetoSessao(QStringLiteral("AUX"), nomeLogico);
    return QStringLiteral("AUXT_") + nomeLogico.right(25);
}

QString TvdSessaoTabTemp::NomeObjetoTemporario(const QString& tabela, const QString& colunas, const QString& prefixo) const {
    QString limpas = colunas;
    limpas.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    // one table for every connection on Firebird: its indexes are shared too
    const QString sufixo = EhFirebird() ? QString() : SessaoConexaoDefinida() ? QString::number(m_numero) : Sessao().cdUsuario;
    // On Firebird, table "AUXT_ITENS" with columns "CD, DT" and prefix "I" joins to
    // "AUXT_ITENSCDDT", and the index is named "T_IAUXT_ITENSCDDT".
    const QString unido = tabela + limpas + sufixo;
    const QChar quarto = tabela.size() >= 4 ? tabela.at(3) : QLatin1Char('X');
    // The two leading characters and the 28 kept at the end leave room for a prefix of one
    // character within the limit of 31. A longer prefix passes only when the joined text is
    // shorter.
    const QString nome = QString(quarto) + QLatin1Char('_') + prefixo + unido.right(28);
    if (nome.size() > 31)
        throw EvdErro(QStringLiteral("O nome do índice \"%1\" da tabela de trabalho \"%2\" passa de 31 caracteres.").arg(nome, tabela));
    if (!IdentificadorSQLValido(nome)) throw EvdErro(QStringLiteral("Nome de índice inválido: \"%1\"").arg(nome));
    return nome;
}

QString TvdSessaoTabTemp::QualificaTabelaBancoAuxiliar(const QString& nome) const {
    // Access reaches a table of another file as [file].table. The prefix is added only when work
    // tables are kept outside the main database and the demonstration database is not in use.
    if (CriaTabTempFora && Sessao().tipoBanco == T::vddbtypeMSAccess && !BancoDemonstracao)
        return QLatin1Char('[') + ArquivoBancoAuxiliar + QStringLiteral("].") + nome;
    return nome;
}

// ---- registry ------------------------------------------------------------------------------

TTabelaTempRegistro* TvdSessaoTabTemp::Localiza(const QString& nomeFisico) {
    // The result points into the registry vector, so it must not be kept across RegistraTabela,
    // whose push_back may move the entries.
    for (TTabelaTempRegistro& r : m_registro)
        if (r.nmtabela.compare(nomeFisico, Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

// Only writes the declaration; no table is made in the database. Declaring the same logical name
// again changes nothing, so the columns of the first declaration stay.
void TvdSessaoTabTemp::RegistraTabela(const QString& nomeLogico, const QStringList& definicoes, TFimLinhasTabTemp fimLinhas) {
    const QString fisico = NomeTabelaTrabalho(nomeLogico);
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
    r.fimLinhas = fimLinhas;
    r.flcriada = false;
    m_registro.push_back(r);
}

static bool contemNome(const QString& lista, const QString& nome) {
    // Compares whole names, not parts of the text: "T_IX1" is not found in the list
    // "T_IX10,T_IX2".
    for (const QString& n : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (n.trimmed().compare(nome, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void TvdSessaoTabTemp::RegistraIndice(const QString& nomeLogico, const QString& colunas, bool ascendente,
                                      const QString& unico, const QString& nomeIndice) {
    TTabelaTempRegistro* r = Localiza(NomeTabelaTrabalho(nomeLogico));
    // An index for a table that was not declared, or one already in the list, is ignored without
    // an error.
    if (!r || contemNome(r->nmindices, nomeIndice)) return;
    // Index names are unique in the whole Firebird database, so a name taken by another work table
    // is refused here, before any DDL runs.
    for (const TTabelaTempRegistro& outra : m_registro)
        if (&outra != r && contemNome(outra.nmindices, nomeIndice))
            throw EvdErro(QStringLiteral("O índice \"%1\" da tabela de trabalho \"%2\" já pertence a \"%3\".")
                              .arg(nomeIndice, nomeLogico, outra.nmlogico));
    for (const QString& c : colunas.split(QLatin1Char(','))) ExigeIdentificadorSQL(c.trimmed());
    // Each statement ends in "; ", and the readers split at ";" and drop the last piece. This text
    // is also part of the table's signature, so even a changed blank here makes existing tables
    // count as outdated.
    const QString sql = (ascendente ? QStringLiteral("CREATE ") : QStringLiteral("CREATE DESCENDING ")) +
                        (unico.compare(QLatin1String("U"), Qt::CaseInsensitive) == 0 ? QStringLiteral("UNIQUE") : QString()) +
                        QStringLiteral(" INDEX ") + nomeIndice + QStringLiteral(" ON ") + r->nmtabela + QStringLiteral(" (") + colunas +
                        QStringLiteral("); ");
    if (!r->nmindices.isEmpty()) r->nmindices += QLatin1Char(',');
    // Name and statement are appended together, so the same position in both lists means the same
    // index; CriaTabelaTrabalho relies on that.
    r->nmindices += nomeIndice;
    r->sqlindices += sql;
}

// A table has one numbered column at most: a second call replaces the first. A table that was not
// declared is ignored.
void TvdSessaoTabTemp::RegistraSequence(const QString& nomeLogico, const QString& coluna) {
    if (TTabelaTempRegistro* r = Localiza(NomeTabelaTrabalho(nomeLogico)))
        r->nmsequences = ExigeIdentificadorSQL(coluna);
}

void TvdSessaoTabTemp::MarcaNaoCriada(const QString& nomeFisico) {
    if (TTabelaTempRegistro* r = Localiza(nomeFisico)) r->flcriada = false;
}

// ---- use -----------------------------------------------------------------------------------

QString NomeLogicoDaTransacao(const QString& nomeLogico) { return nomeLogico + QStringLiteral("Transacao"); }

QString TvdSessaoTabTemp::efetivo(const QString& nomeLogico) const {
    // With "Itens" redirected, the name becomes "ItensTransacao". Outside a TTabelasDaTransacao
    // the list of twins is empty and the name stays as given.
    return m_gemeas.isEmpty() || !UsaGemea(nomeLogico) ? nomeLogico : NomeLogicoDaTransacao(nomeLogico);
}

// The first request in the session creates or empties the table; later ones leave its rows alone.
// For a name that was never declared, the physical name is returned and no table is made.
QString TvdSessaoTabTemp::RetornaTabelaTemp(const QString& nomeLogico) {
    const QString logico = efetivo(nomeLogico);
    const QString fisico = NomeTabelaTrabalho(logico);
    const TTabelaTempRegistro* r = Localiza(fisico);
    if (!r || !r->flcriada) CriaTabelaTemp(logico);
    return QualificaTabelaBancoAuxiliar(fisico);
}

QString TvdSessaoTabTemp::CriaTabelaTemp(const QString& nomeLogico) {
    TvdFabricaTabTemp f(*this, efetivo(nomeLogico));
    return f.RetornaTabela();
}

// Unlike CriaTabelaTemp, this acts even when the table is already marked as created, so its rows
// are gone afterwards.
void TvdSessaoTabTemp::RecriaTabelaTemp(const QString& nomeLogico) {
    TvdFabricaTabTemp f(*this, efetivo(nomeLogico));
    f.RecriaTabela();
}

// Tells a caller whether a DELETE is needed before filling. A name without a twin always gives
// true. A twin starts the transaction empty, so the first call gives false and records the
// filling, and later calls give true.
bool TvdSessaoTabTemp::EsvaziarAntesDePreencher(const QString& nomeLogico) {
    const auto it = m_gemeas.find(nomeLogico.toUpper());
    if (it == m_gemeas.end()) return true;
    const bool preenchida = it.value();
    it.value() = true;
    return preenchida;
}

// Only the marks are cleared, for the entire registry; each table is emptied or made again at its
// next use. The factory gets an empty name because this operation does not depend on one.
void TvdSessaoTabTemp::ReiniciaTabelasTemp() {
    TvdFabricaTabTemp f(*this, QString());
    f.ReiniciaTabelas();
}

// Answers for the twin when the name is redirected at the moment. False for a name that was not
// declared.
bool TvdSessaoTabTemp::LinhasSaemNoCommit(const QString& nomeLogico) {
    const TTabelaTempRegistro* r = Localiza(NomeTabelaTrabalho(efetivo(nomeLogico)));
    return EhFirebird() && r && r->fimLinhas == TFimLinhasTabTemp::Transacao;
}

// ---- TTabelasDaTransacao ---------------------------------------------------------------------

TTabelasDaTransacao::TTabelasDaTransacao(TvdSessaoTabTemp& sessao, TvdConnection& conexao, const QStringList& logicos,
                                         const QStringList& antes)
    : m_sessao(sessao) {
    // The object stays idle, with no transaction of its own, outside Firebird, on a connection
    // other than the session's, inside a transaction already open, or while another such object is
    // active. Commit then has nothing to do, and the outer transaction keeps control.
    if (!EhFirebird() || &conexao != &sessao.Conexao() || conexao.InTransaction() || !sessao.m_gemeas.isEmpty()) return;
    // a table missing from the database cannot be made inside the transaction that uses it
    for (const QString& t : logicos) sessao.RetornaTabelaTemp(NomeLogicoDaTransacao(t));
    // These keep their own names and get no twin, but they too must exist before the transaction
    // begins.
    for (const QString& t : antes) sessao.RetornaTabelaTemp(t);
    m_transacao = std::make_unique<TEscopoTransacao>(conexao);
    m_logicos = logicos;
    // The redirection is switched on last. If an earlier step throws, the destructor does not run,
    // and no name is left pointing to a twin. The value false means not filled yet.
    for (const QString& t : logicos) sessao.m_gemeas.insert(t.toUpper(), false);
}

TTabelasDaTransacao::~TTabelasDaTransacao() { solta(); }

void TTabelasDaTransacao::solta() {
    // Removes only the names this object added. After Commit the list is empty, so the call from
    // the destructor does nothing more.
    for (const QString& t : m_logicos) m_sessao.m_gemeas.remove(t.toUpper());
    m_logicos.clear();
}

void TTabelasDaTransacao::Commit() {
    // The names go back to the ordinary tables before the commit, which empties the twins declared
    // with rows that end with the transaction. They are back even if the commit throws.
    solta();
    if (m_transacao) m_transacao->Commit();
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
    // System table names can come padded with blanks to their full column width, so they are
    // trimmed before being compared or matched.
    for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed();
    return r;
}

bool EhTabelaTemporariaAccessDoUsuario(const QString& nome, const QString& usuario) {
    const QString n = nome.trimmed();
    // An empty user is refused first, because any name ends with an empty text.
    if (usuario.isEmpty() || !(n.startsWith(QLatin1String("AUX"), Qt::CaseInsensitive) || n.startsWith(QLatin1Char('X'), Qt::CaseInsensitive)))
        return false;
    if (!n.endsWith(usuario, Qt::CaseInsensitive) || n.size() == usuario.size()) return false;
    // A digit before the user code means that the number is longer: for user "12", "AUXT_ITENS_12"
    // matches, but "AUXT_ITENS_112" belongs to user 112.
    return !n.at(n.size() - usuario.size() - 1).isDigit();
}

// Removes what earlier runs of this user left behind and returns how many objects were dropped.
// Outside Firebird the table name itself shows the user. On Firebird the names end in a connection
// number, so the numbers of the user's other runs are collected first, those still in use are
// taken out, and the rest are looked for in the catalogue.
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
    // Without its own number this run could not leave itself out of the search below.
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
        // A user other than SYSDBA and a failing monitoring query both end in the catch, which
        // narrows the candidates to runs with an exit time. Reading the monitoring tables as
        // another user would show too few attachments, and live runs would look gone.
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
        // With old runs 3, 5 and 7 and run 5 still attached, 3 and 7 remain. After the fallback
        // above the set of live runs is empty and this removes nothing.
        antigas -= vivas;
    } catch (const EvdErro&) {
        return 0;
    }
    if (antigas.isEmpty()) return 0;

    // The number is taken from the end of the name: "AUXT_ITENS_42" gives 42. Sequence names may
    // carry one more P, so "SEQT_ITENS_42P" gives 42 as well.
    static const QRegularExpression reTabela(QStringLiteral("^AUXT_.+_(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reSequencia(QStringLiteral("^SEQT_.+_(\\d+)P?$"), QRegularExpression::CaseInsensitiveOption);
    QStringList comandos;
    try {
        for (const QString& t : nomesDaConsulta(m_conexao, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE "
                                                                          "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                                                                          "AND RDB$RELATION_NAME STARTING WITH 'AUXT_'"))) {
            const auto m = reTabela.match(t);
            // a declared shared table may end in digits too: it is never a left-over
            if (m.hasMatch() && antigas.contains(m.captured(1).toInt()) && !Localiza(t))
                comandos << QStringLiteral("DROP TABLE ") + IdentificadorCitadoSQL(t);
        }
        for (const QString& s : nomesDaConsulta(m_conexao, QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE "
                                                                          "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                                                          "AND RDB$GENERATOR_NAME STARTING WITH 'SEQT_'"))) {
            const auto m = reSequencia.match(s);
            if (m.hasMatch() && antigas.contains(m.captured(1).toInt()))
                comandos << QStringLiteral("DROP SEQUENCE ") + IdentificadorCitadoSQL(s);
        }
    } catch (const EvdErro&) {
        // The commands are only collected up to here, so a failed catalogue query ends the
        // cleaning before anything was dropped.
        return 0;
    }
    // Tables first: their triggers use the sequences.
    for (const QString& c : comandos) {
        // Each DROP has its own transaction, so one that fails does not undo or stop the others,
        // and only successful ones are counted.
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
    : m_sessao(sessao), m_nomeLogico(nomeLogico), m_nomeFisico(sessao.NomeTabelaTrabalho(nomeLogico)) {}

bool TvdFabricaTabTemp::LocalizaTabela() {
    // The entry is looked up once per operation and kept in m_entrada for the steps that follow;
    // null means the table was not declared.
    m_entrada = m_sessao.Localiza(m_nomeFisico);
    return m_entrada != nullptr;
}

bool TvdFabricaTabTemp::TabelaCriada() const { return m_entrada && m_entrada->flcriada && !m_entrada->nmtabela.isEmpty(); }

QString TvdFabricaTabTemp::RetornaTabela() {
    // The order matters: LocalizaTabela fills the entry that TabelaCriada examines.
    if (LocalizaTabela() && !TabelaCriada()) CriaTabela();
    return m_nomeFisico;
}

void TvdFabricaTabTemp::RecriaTabela() {
    if (LocalizaTabela()) {
        // The mark is cleared before the work, so if CriaTabela throws, the next request tries
        // again instead of using a table in an unknown state.
        m_sessao.MarcaNaoCriada(m_nomeFisico);
        CriaTabela();
    }
}

void TvdFabricaTabTemp::ReiniciaTabelas() {
    for (TTabelaTempRegistro& r : m_sessao.Registro()) r.flcriada = false;
}

static QString consultaTabelaExiste(const QString& nomeFisico) {
    // Firebird stores unquoted names in upper case, so the search text has to be in upper case
    // too.
    return QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ") + TextoSQL(nomeFisico.toUpper());
}

// On Firebird there are three ways: a table that matches its declaration is just emptied, a
// missing or outdated one is refused inside a transaction, and outside one it is built. Other
// databases get the table dropped and made from scratch.
void TvdFabricaTabTemp::CriaTabela() {
    if (!m_entrada && !LocalizaTabela()) return;
    if (EhFirebird()) {
        // The shared table the update made: only this connection's rows go.
        if (!m_entrada->flexiste) m_entrada->flexiste = m_sessao.TabelaTrabalhoAtual(*m_entrada);
        // flexiste remembers a successful signature check, so the catalogue is asked again only
        // while the table does not match.
        if (m_entrada->flexiste) {
            esvaziaExistente();
            return;
        }
        if (m_sessao.Conexao().InTransaction()) {
            criaDentroDeTransacao();
            return;
        }
        m_sessao.CriaTabelaTrabalho(*m_entrada);
        m_sessao.ReiniciaContador(m_nomeFisico);
        m_entrada->flcriada = true;
        return;
    }
    const QString sql = QStringLiteral("CREATE TABLE ") + m_nomeFisico + QLatin1Char('(') + m_entrada->nmcolunas + QLatin1Char(')');
    try {
        // The DROP fails when there is no table yet, and that is ignored. If it failed for another
        // reason, the CREATE below finds the table still there and raises.
        m_sessao.ExecutaDDL(QStringLiteral("DROP TABLE ") + m_nomeFisico);
    } catch (const EvdErro&) {
    }
    m_sessao.ExecutaDDL(sql);
    m_entrada->flcriada = true;
    const QStringList comandos = m_entrada->sqlindices.split(QLatin1Char(';'));
    // The last piece of the split is the blank after the final ";" and is left out: "A; B; " runs
    // A and B, and an empty text runs nothing.
    for (int i = 0; i + 1 < comandos.size(); ++i) m_sessao.ExecutaDDL(comandos[i].trimmed());
}

// A running transaction sees only the tables that existed when it began (snapshot), so
// a table is never created for it: one that does not exist is created and committed on
// the side for the next use, and this use is refused.
void TvdFabricaTabTemp::criaDentroDeTransacao() {
    auto lado = AbreConexaoIrma(m_sessao.Conexao(), QStringLiteral("ddl"));
    // The helper session works on a copy of the entry, so the original stays unmarked and the next
    // use checks the signature again and finds the new table. The helper's connection has no
    // transaction open, so its DDL is committed directly.
    std::vector<TTabelaTempRegistro> registro{*m_entrada};
    TvdSessaoTabTemp sessao(*lado, registro);
    sessao.DefineNumeroConexao(m_sessao.NumeroConexao());
    sessao.CriaTabelaTrabalho(registro.front());
    throw EvdErro(QStringLiteral("A tabela de trabalho \"%1\" foi usada pela primeira vez durante uma transação; "
                                 "ela foi criada e poderá ser usada depois que a transação terminar.")
                      .arg(m_nomeLogico));
}

void TvdFabricaTabTemp::esvaziaExistente() {
    // a table of the transaction is empty outside one: a DELETE would only read it
    if (m_entrada->fimLinhas == TFimLinhasTabTemp::Conexao) m_sessao.Executa(QStringLiteral("DELETE FROM ") + m_nomeFisico);
    if (!m_entrada->nmsequences.isEmpty()) m_sessao.ReiniciaContador(m_nomeFisico);
    // Marked as ready only after the emptying succeeded.
    m_entrada->flcriada = true;
}

// ---- the shared tables ----------------------------------------------------------------------

QString TvdSessaoTabTemp::AssinaturaTabela(const TTabelaTempRegistro& r) {
    // the trigger's text is part of the declaration: "v2" is the per-connection counter
    // (the rows' end is written only when it is the transaction's: the tables of before keep their signature)
    const QString texto = QStringLiteral("v2|") + r.nmcolunas + QLatin1Char('|') + r.sqlindices + QLatin1Char('|') + r.nmsequences +
                          (r.fimLinhas == TFimLinhasTabTemp::Transacao ? QStringLiteral("|commit-delete") : QString());
    // Any change in the columns, indexes, numbering column or end of rows gives another hash, and
    // the table then counts as outdated. Changing the order or the separators of the text has the
    // same effect on all tables at once.
    return QStringLiteral("mirel:") + QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha1).toHex());
}

static QString consultaTabelasTrabalho() {
    // Views share RDB$RELATIONS with tables; the condition on RDB$VIEW_BLR leaves them out.
    return QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), RDB$DESCRIPTION FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                          "AND RDB$VIEW_BLR IS NULL AND RDB$RELATION_NAME STARTING WITH 'AUXT_'");
}

bool TvdSessaoTabTemp::TabelaTrabalhoAtual(const TTabelaTempRegistro& r) {
    TvdQuery q(&m_conexao);
    q.SQL() << QStringLiteral("SELECT RDB$DESCRIPTION FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ") + TextoSQL(r.nmtabela.toUpper());
    q.Open();
    // A table without a comment, or with a different one, is treated like a missing table.
    return !q.IsEmpty() && q.Fields(0).AsString().trimmed() == AssinaturaTabela(r);
}

// Only compares: it reads all work tables with one query, sets flexiste in each entry and returns
// the logical names that are missing or outdated. AtualizaTabelasTrabalho is the one that changes
// the database.
QStringList TvdSessaoTabTemp::ConfereTabelasTrabalho() {
    QStringList faltam;
    if (!EhFirebird()) return faltam;
    QHash<QString, QString> existentes;
    TvdQuery q(&m_conexao);
    q.SQL() << consultaTabelasTrabalho();
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) existentes.insert(q.Fields(0).AsString().trimmed().toUpper(), q.Fields(1).AsString().trimmed());
    for (TTabelaTempRegistro& r : m_registro) {
        // For a table that does not exist, value() gives an empty text, which cannot equal a
        // signature because those begin with "mirel:".
        r.flexiste = existentes.value(r.nmtabela.toUpper()) == AssinaturaTabela(r);
        if (!r.flexiste) faltam << r.nmlogico;
    }
    return faltam;
}

static QString textoTrigger(const TvdSessaoTabTemp& s, const QString& nomeFisico, const QString& coluna) {
    const QString contador = TextoSQL(TvdSessaoTabTemp::NomeContador(nomeFisico));
    // The trigger numbers a row only when the column arrives null, so given values are kept. With
    // no counter yet, COALESCE gives 0 and the first row gets 1. RDB$SET_CONTEXT returns 0 or 1,
    // so the test ">= 0" always holds and serves to store the counter inside an expression.
    return QStringList{QStringLiteral("CREATE OR ALTER TRIGGER ") + s.NomeTrigger(nomeFisico) + QStringLiteral(" FOR ") + nomeFisico,
                       QStringLiteral("ACTIVE BEFORE INSERT POSITION 0 AS"),
                       QStringLiteral("DECLARE VARIABLE N INTEGER;"),
                       QStringLiteral("BEGIN"),
                       QStringLiteral("  IF (NEW.") + coluna + QStringLiteral(" IS NULL) THEN"),
                       QStringLiteral("  BEGIN"),
                       // a counter of the connection: the rows and their numbers are the connection's own
                       QStringLiteral("    N = COALESCE(CAST(RDB$GET_CONTEXT('USER_SESSION', ") + contador + QStringLiteral(") AS INTEGER), 0) + 1;"),
                       QStringLiteral("    IF (RDB$SET_CONTEXT('USER_SESSION', ") + contador + QStringLiteral(", N) >= 0) THEN NEW.") + coluna +
                           QStringLiteral(" = N;"),
                       QStringLiteral("  END"),
                       QStringLiteral("END")}
        .join(QLatin1Char('\n'));
}

// Builds one table completely, replacing one of the same name, and sets flexiste. Each statement
// is committed separately through ExecutaDDL, so the order of the steps decides what an
// interruption leaves behind.
void TvdSessaoTabTemp::CriaTabelaTrabalho(TTabelaTempRegistro& r) {
    const QString nome = r.nmtabela;
    if (Existe(consultaTabelaExiste(nome))) ExecutaDDL(QStringLiteral("DROP TABLE ") + nome);
    try {
        ExecutaDDL(QStringLiteral("CREATE GLOBAL TEMPORARY TABLE ") + nome + QLatin1Char('(') + r.nmcolunas +
                   (r.fimLinhas == TFimLinhasTabTemp::Transacao ? QStringLiteral(") ON COMMIT DELETE ROWS")
                                                                : QStringLiteral(") ON COMMIT PRESERVE ROWS")));
    } catch (const EvdErro&) {
        // another program made it at the same moment: it serves as well
        if (TabelaTrabalhoAtual(r)) {
            r.flexiste = true;
            return;
        }
        throw;
    }
    QStringList comandos;
    TvdQuery q(&m_conexao);
    const QStringList indices = r.sqlindices.split(QLatin1Char(';'));
    const QStringList nomes = r.nmindices.split(QLatin1Char(','));
    // Pairs each statement with the index name at the same position and skips indexes already in
    // the database. The last, blank piece of the split is not used.
    for (int i = 0; i + 1 < indices.size(); ++i)
        if (!vdCustomSQL.ExisteIndice(q, nomes.value(i).trimmed())) comandos << indices[i].trimmed();
    if (!r.nmsequences.isEmpty()) comandos << textoTrigger(*this, nome, r.nmsequences);
    // The signature comes last on purpose: if an index or the trigger fails before it, the table
    // has no valid signature and is built again next time.
    comandos << QStringLiteral("COMMENT ON TABLE ") + nome + QStringLiteral(" IS ") + TextoSQL(AssinaturaTabela(r));
    for (const QString& c : comandos) ExecutaDDL(c);
    r.flexiste = true;
}

// Brings the database in line with the registry and returns how many tables were built. All
// declarations must be in the registry before the call, because each table starting with "AUXT_"
// that is not declared is dropped.
int TvdSessaoTabTemp::AtualizaTabelasTrabalho() {
    if (!EhFirebird()) return 0;
    QHash<QString, QString> existentes;
    {
        // The block ends the query before the DDL below starts, so it no longer holds the
        // catalogue or the tables it read about.
        TvdQuery q(&m_conexao);
        q.SQL() << consultaTabelasTrabalho();
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            existentes.insert(q.Fields(0).AsString().trimmed().toUpper(), q.Fields(1).AsString().trimmed());
    }
    QSet<QString> declaradas;
    for (const TTabelaTempRegistro& r : m_registro) declaradas.insert(r.nmtabela.toUpper());
    // the numbered tables of the runs of before and the kinds no longer declared
    for (auto it = existentes.cbegin(); it != existentes.cend(); ++it)
        if (!declaradas.contains(it.key())) ExecutaDDL(QStringLiteral("DROP TABLE ") + IdentificadorCitadoSQL(it.key()));
    int criadas = 0;
    for (TTabelaTempRegistro& r : m_registro) {
        // A matching table is left untouched; a missing or different signature leads to a full
        // rebuild.
        if (existentes.value(r.nmtabela.toUpper()) == AssinaturaTabela(r)) {
            r.flexiste = true;
            continue;
        }
        CriaTabelaTrabalho(r);
        ++criadas;
    }
    return criadas;
}

void TvdSessaoTabTemp::ReiniciaContador(const QString& nomeFisico) {
    if (!EhFirebird()) return;
    TvdQuery q(&m_conexao);
    // Setting the variable to NULL removes it, so the trigger's COALESCE starts again from 0 and
    // the next row gets 1.
    q.SQL() << QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', ") + TextoSQL(NomeContador(nomeFisico)) +
                   QStringLiteral(", NULL) AS X FROM RDB$DATABASE");
    q.Open();
}

// Gives a table its numbering trigger if it does not have the same one already, and then restarts
// this connection's counter in either case.
void TvdSessaoTabTemp::CriaNumeracao(const QString& nomeFisico, const QString& coluna) {
    ExigeIdentificadorSQL(coluna);
    const QString texto = textoTrigger(*this, nomeFisico, coluna);
    TvdQuery q(&m_conexao);
    q.SQL() << QStringLiteral("SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ") +
                   TextoSQL(NomeTrigger(nomeFisico).toUpper());
    q.Open();
    // Firebird keeps the trigger source without the CREATE header, so the stored text is compared
    // with the end of the new one. An empty source needs its own test, since any text ends with an
    // empty one.
    const QString fonte = q.IsEmpty() ? QString() : q.Fields(0).AsString();
    // Closed before the DDL, which may go through another connection and change the trigger just
    // read.
    q.Close();
    // the same numbering made before is kept: changing a shared table's trigger is a schema change
    if (!texto.endsWith(fonte.trimmed()) || fonte.trimmed().isEmpty()) ExecutaDDL(texto);
    ReiniciaContador(nomeFisico);
}

// ---- the program's session -----------------------------------------------------------------

TvdSessaoTabTemp& SessaoTabTemp() {
    static std::unique_ptr<TvdSessaoTabTemp> sessao;
    static TvdDataModule* dono = nullptr;
    if (!vdDataModule) throw EvdErro(QStringLiteral("O módulo de dados não foi criado."));
    // The session is built at the first use and again when the data module has been replaced,
    // because it works with the connection and registry of the module it was built from.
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

// While this is set, SessaoRegistroTabTemp hands out this session instead of the program's own, so
// declarations can fill another registry.
static TvdSessaoTabTemp* sessaoRegistro = nullptr;

// Remembers the previous target and puts it back at the end, so these objects can be nested as
// long as they are destroyed in reverse order, as local variables are.
TRegistroTabelasTempPara::TRegistroTabelasTempPara(TvdSessaoTabTemp& sessao) : m_anterior(sessaoRegistro) { sessaoRegistro = &sessao; }
TRegistroTabelasTempPara::~TRegistroTabelasTempPara() { sessaoRegistro = m_anterior; }

// With a target set, the program's session is not touched, so declarations also work before the
// data module exists.
TvdSessaoTabTemp& SessaoRegistroTabTemp() { return sessaoRegistro ? *sessaoRegistro : SessaoTabTemp(); }
bool SoDeclaracaoTabelasTemp() { return sessaoRegistro != nullptr; }

// These shortcuts go to the program's session even while a TRegistroTabelasTempPara is active, and
// they raise an error when there is no data module.
QString RetornaTabelaTemp(const QString& nomeLogico) { return SessaoTabTemp().RetornaTabelaTemp(nomeLogico); }
QString CriaTabelaTemp(const QString& nomeLogico) { return SessaoTabTemp().CriaTabelaTemp(nomeLogico); }
void RecriaTabelaTemp(const QString& nomeLogico) { SessaoTabTemp().RecriaTabelaTemp(nomeLogico); }
void ReiniciaTabelasTemp() { SessaoTabTemp().ReiniciaTabelasTemp(); }
bool LinhasSaemNoCommit(const QString& nomeLogico) { return SessaoTabTemp().LinhasSaemNoCommit(nomeLogico); }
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

#pragma once
// Base of every SQL text builder. A builder method writes its statement into a
// query's SQL text one clause per line, with every value already a literal of the
// dialect of the connected database (read from the session at every call), then opens
// or executes it. Firebird is the engine that runs; Access, Oracle, PostgreSQL and
// MySQL texts are still produced where the dialect tables give them.
#include "core/db/FimLinhasTabTemp.h"
#include "core/util/Sessao.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <memory>

class TvdConnection;
class TvdQuery;

// One column of an INSERT/UPDATE/DELETE with its value already written as SQL
// (through TextoSQL/NumeroSQL of core/sql/LiteralSQL.h).
struct TCampoSQL {
    QString campo;
    QString valor;
};
using TCamposSQL = QList<TCampoSQL>;

// Field types accepted by getSQLColuna (the run-time library's numbering).
enum class TvdTipoCampo {
    ftString = 1,
    ftSmallint = 2,
    ftInteger = 3,
    ftWord = 4,
    ftBoolean = 5,
    ftFloat = 6,
    ftCurrency = 7,
    ftDate = 9,
    ftTime = 10,
    ftDateTime = 11,
    ftBytes = 12,
    ftAutoInc = 14,
    ftMemo = 16,
    ftCounter = 19,
    ftWideString = 24,
    ftLargeint = 25,
};

class TvdCustomSQL {
public:
    virtual ~TvdCustomSQL() = default;

    static TvdDBType TipoBanco() { return Sessao().tipoBanco; }

    // ---- values as literals -------------------------------------------------------------
    virtual QString getFormatedString(const QString& texto) const;
    virtual QString getFormatedIntegerStr(const QString& texto) const;
    virtual QString getFormatedInteger(qint64 valor) const;
    virtual QString getFormatedFloat(double valor) const;
    virtual QString getFormatedFloatStr(const QString& texto) const;
    virtual QString getFormatedBoolean(bool valor) const;
    virtual bool EhVerdadeiro(const QString& valor) const;
    // An invalid date, or one on/before 30/12/1899 (day 0), gives NULL.
    virtual QString getFormatedDate(const QDate& data) const;
    // "day/month/year" as typed; blank gives NULL.
    QString getFormatedDateStr(const QString& texto) const;
    virtual QString getFormatedDateTime(const QDateTime& dataHora) const;
    virtual QString getFormatedDateTimeParts(const QDate& data, const QTime& hora) const;
    virtual QString getFormatedTime(const QTime& hora) const;
    QString getFormatedUpper(const QString& x) const;

    // ---- look-ups and aggregates ---------------------------------------------------------
    // Firebird with SEQ_<table>: draws the next key (GEN_ID - 1, so "highest + 1" is the
    // value drawn); otherwise MAX(field). Run it on the saving transaction's connection.
    // An error raises EvdErroBanco: a failure never passes for an empty table.
    virtual qint64 GetMaxField(TvdQuery& query, const QString& tabela, const QString& campo);
    qint64 GetMaxFieldEntre(TvdQuery& query, const QString& tabela, const QString& superior, const QString& inferior,
                            const QString& campo);
    qint64 GetMaxFieldWhere(TvdQuery& query, const QString& tabela, const QString& campo, const QStringList& chaves,
                            const QStringList& valores);
    QDateTime GetMaxDate(TvdQuery& query, const QString& tabela, const QString& condicao, const QString& campo);
    QDateTime GetMinDate(TvdQuery& query, const QString& tabela, const QString& condicao, const QString& campo);
    qint64 GetMinField(TvdQuery& query, const QString& tabela, const QString& campo);
    virtual qint64 ContaRegistros(TvdQuery& query, const QString& tabela);
    void SQLSeek(QStringList& linhas, const QString& tabela, const QStringList& ordem, const QStringList& retorno,
                 const QStringList& chaves, const QStringList& valores) const;
    void SQLSeekOrdem(QStringList& linhas, const QString& tabela, bool ascendente, const QStringList& ordem,
                      const QStringList& retorno, const QStringList& chaves, const QStringList& valores) const;
    virtual bool Seek(TvdQuery& query, const QString& tabela, const QStringList& ordem, const QStringList& retorno,
                      const QStringList& chaves, const QStringList& valores);
    QString SQLGenID(const QString& tabela) const;
    QString SQLMax(const QString& tabela, const QString& campo) const;

    // The user generators of the database, loaded once per builder (DescarregaGenerators
    // forgets them, e.g. after the connection moved to another database).
    void CarregaGenerators(TvdConnection& conexao);
    bool ExisteGeneratorTabela(TvdConnection& conexao, const QString& tabela);
    void DescarregaGenerators() { m_generatorsCarregados = false; m_generators.clear(); }
    const QStringList& ListaGenerators() const { return m_generators; }

    // A second query on the dataset's connection (freed with the pointer: LiberaQuery).
    static std::unique_ptr<TvdQuery> CriaQueryMesmaConexao(const TvdQuery& dataset);

    // Rolls back what the dataset's connection left open and begins a new transaction.
    virtual int IniciaTransacao(TvdConnection*& conexao, TvdQuery& dataset);

    // ---- dialect expressions ------------------------------------------------------------
    virtual QString GetSQLDataCorrente() const;
    QString GetSQLDataHoraCorrente() const;
    QString GetSQLFormatFloat(const QString& x, const QString& mascara) const;
    QString GetSQLFormatDate(const QString& x, const QString& mascara) const;
    QString GetSQLDateToInt(const QString& x, bool comoData = false) const;
    QString GetSQLIntToDate(const QString& x) const;
    QString GetSQLDateToFloat(const QString& x) const;
    QString GetSQLFloatToDate(const QString& x) const;
    QString GetSQLDataMinima() const;
    QString GetSQLYear(const QString& x) const;
    QString GetSQLMonth(const QString& x) const;
    QString GetSQLWeekDay(const QString& x) const;
    QString GetSQLWeekYear(const QString& x) const;
    QString GetSQLHour(const QString& x) const;
    QString GetSQLMinute(const QString& x) const;
    QString GetSQLMod(const QString& a, const QString& b) const;
    QString GetSQLAVG(const QString& x) const;
    QString GetSQLAVGDate(const QString& x) const;
    QString GetSQLDiasAdd(const QString& x, int dias) const;
    QString GetSQLInt(const QString& x) const;
    QString GetSQLIntCast(const QString& x) const;
    QString GetSQLFloat(const QString& x) const;
    QString GetSQLDateTimeToDate(const QString& x) const;
    QString GetSQLDateToDateTime(const QString& x) const;
    QString GetSQLCoalesce(const QString& a, const QString& b) const;
    QString GetSQLUpper(const QString& x) const;
    QString GetSQLContem(const QString& x, const QString& texto) const;
    QString GetSQLTop() const;
    QString GetSQLConcat() const;
    QString GetNomeFuncaoLength() const;
    QString GetSQLLength(const QString& x) const;
    QString GetSQLIntToStr(const QString& x, int largura) const;
    QString GetSQLSubstring(const QString& x, int inicio, int tamanho) const;
    QString GetSQLDiasAteHoje(const QString& x) const;
    QString GetSQLDiferencaDias(const QString& a, const QString& b) const;
    QString GetSQLConcatena(const QStringList& partes) const;
    QString GetSQLAnoCampo(const QString& x, const QString& alias, int tipoPeriodo) const;
    QString GetSQLDataCalendario(const QString& x, QChar tipoCalendario) const;

    // ---- generic statements -------------------------------------------------------------
    // Column/value pairs: a column cannot drift away from its value.
    // e.g. SQLInsert(q, "emrSala", {{"cdSala", NumeroSQL(7)}, {"dsSala", TextoSQL(nome)}})
    // An empty column list is refused; SQLUpdate compares a key given as NULL with IS.
    virtual void SQLInsert(TvdQuery& query, const QString& tabela, const TCamposSQL& valores);
    virtual void SQLUpdate(TvdQuery& query, const QString& tabela, const TCamposSQL& valores, const TCamposSQL& chaves);
    void SQLDelete(TvdQuery& query, const QString& tabela, const TCamposSQL& chaves);
    bool DropTable(TvdQuery& query, const QString& tabela);
    void AdicionaColunaNaTabela(TvdQuery& query, const QString& tabela, const QString& definicao);
    void AdicionaColunaDataHora(TvdQuery& query, const QString& tabela, const QString& coluna);
    virtual void RenomearTabela(TvdQuery& query, const QString& antigo, bool somenteSeNovoNaoExiste, const QString& novo);
    void updateComInner(TvdQuery& query, const QString& destino, const QString& origem, const QString& juncao,
                        const QString& atribuicoes, const QString& condicao = {});
    void updateOuInsertComInner(TvdQuery& query, const QString& destino, const QStringList& camposPrincipal,
                                const QStringList& camposSecundaria, const QString& chaveDestino,
                                const QString& chaveOrigem, const QString& origem);
    virtual void DeslocaOrdem(TvdQuery& query, const QString& tabela, const QString& sinal, int posicao);
    virtual void AtualizaGrupoSelecao(TvdQuery& query, const QString& tabelaDestino, const QString& campoTextoOrigem,
                                      const QString& campoChaveOrigem, const QString& tabelaOrigem,
                                      const QString& campoTextoDestino, const QString& campoChaveDestino);

    // ---- work-table declarations and schema objects ---------------------------------------
    QString getSQLColuna(const QString& coluna, TvdTipoCampo tipo, bool chavePrimaria, bool aceitaNulo,
                         const QString& padrao = {}, int escala = 0, int tamanho = 0) const;
    void RegistraTabelaTemporaria(const QString& tabela, const QStringList& colunas,
                                  TFimLinhasTabTemp fimLinhas = TFimLinhasTabTemp::Conexao);
    void RegistraIndiceTemporario(const QString& tabela, const QString& colunas, const QString& prefixo = {},
                                  bool ascendente = true, const QString& unico = {});
    void RegistraSequenceTemporaria(const QString& tabela, const QString& coluna);
    QString NomeObjetoTemporario(const QString& tabela, const QString& colunas, const QString& prefixo = {}) const;
    virtual void ApagaObjetosTemporariosUsuario(TvdQuery& query);
    virtual void ApagaObjetosTemporarios(const QString& usuario, TvdQuery& query);
    void ExcluiObjetosTemporarios(const QString& usuario, TvdQuery& query);
    // Kept for the callers of a bulk fill; does nothing (the work tables are shared).
    void AtivaIndice(TvdQuery& query, const QString& tabela, bool ativo, const QString& colunas);
    bool AtivaTriggers(TvdQuery& query, const QString& tabela, bool ativo, const QStringList& triggers = {});
    virtual bool ExisteIndice(TvdQuery& query, const QString& nome);
    virtual bool ExisteGenerator(TvdQuery& query, const QString& nome);
    bool ExisteIndiceTabela(TvdQuery& query, const QString& nome);
    virtual bool UsoExclusivo(TvdQuery& /*query*/) { return true; }

    // Fill the note-detail work table (DetalhamentoNota); nothing here, the product's and the
    // feed mill's builders fill it. A note type "" and dates of -1 mean no bound.
    virtual void GeraDetalhamentoNotas(TvdQuery& /*query*/, const QString& /*tipoNota*/, const QString& /*cdNota*/,
                                       double /*dataInicio*/, double /*dataFim*/) {}
    virtual void GeraDetalhamentoNota(TvdQuery& /*query*/, const QString& /*tipoNota*/, double /*dataInicio*/,
                                      double /*dataFim*/, const QString& /*conta*/, const QString& /*entidade*/) {}

    // Left to the product's builders.
    virtual void CriaTabelasTemporarias();
    virtual void CriaSequence(TvdQuery& query, const QString& objeto, qint64 inicio);
    virtual void CriaAutoIncremento(TvdQuery& query, const QString& tabela, const QString& coluna);

protected:
    // "Banco nao definido [nome]"
    [[noreturn]] static void BancoNaoDefinido(const QString& nome);
    // The plain box "Cláusula não definida para o banco de dados selecionado", then a silent abort.
    [[noreturn]] static void ClausulaNaoDefinida();
    // Appends the buffer as a line whenever it grows past 254 characters (long WHERE lists).
    static void AcrescentaQuebrando(QStringList& linhas, QString& buffer, const QString& parte);

private:
    QStringList m_generators;
    bool m_generatorsCarregados = false;
};

// The plain builder the core and the base forms call directly.
extern TvdCustomSQL vdCustomSQL;

#pragma once
// The central registrations file: the registrations an integrator's farms share, prepared
// centrally and merged into the farm database whole or not at all. Its values are bound to
// the statements, never placed in their text.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class TvdConnection;
class TvdQuery;
class TmrCustomSQL;
class TmrSQLFirebird;

// "Mirel_CADASTROS.txt" in the data folder.
QString ArquivoCadastrosCentral();

// The section a header names, its accented variant mapped to the plain one ("[RAÇÃO]" gives
// "[RACAO]"); empty for a header the import reads and ignores. Compared whole and exactly.
QString SecaoCadastroCentral(const QString& cabecalho);

// The values of a data line, each followed by ";" (an empty value is null); nullopt for a
// line without ";", which is no data.
std::optional<std::vector<std::optional<QString>>> ValoresLinhaCadastro(const QString& linha);

// The merges of the sections, each on the physical work table (Campo1 .. Campo30).
namespace ImportacaoCentral {
// Every integrator row of the table inactive (the merge that follows reactivates the file's).
void InativaRegistrosIntegradora(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela);
void ImportaVacinas(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela);
void ImportaMateriais(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela);
// Integrators "Pollenta", "Quenda" and "Orvisto": account 99 and materials without account in it.
void AjustaContaMateriaisIntegradora(TvdQuery& query, const QString& nmIntegradora);
void ImportaCausas(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela);
// The table replaced by the file's rows.
void ImportaCausasOcorrencia(TvdQuery& query, const QString& tabela);
void ImportaRacas(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela, const QString& nmIntegradora);
void ImportaContas(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela);
// Each line copied to every farm, only for accounts that have no apportionment yet.
void ImportaRateioContas(TvdQuery& query, const QString& tabela);
void ImportaUFs(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela);
void ImportaMunicipios(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela);
void ImportaEntidades(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela);
void ImportaCruzamentos(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela);
// Name and password of existing users only; the password (the file holds it in the clear)
// stored as the login's salted hash. A password longer than the login field fails.
void ImportaUsuarios(TvdQuery& query, const QString& tabela);
void ImportaContasUlmbrook(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela);
}  // namespace ImportacaoCentral

// The whole import of one file on one connection.
class TImportacaoCadastrosCentral {
public:
    static constexpr int kTotalPassos = 15;
    // Every step: its number (0 first) and the header being read (empty for the opening
    // steps). False stops the import silently (EAbortSilencioso), all undone.
    using TAvanco = std::function<bool(int passo, const QString& cabecalho)>;

    TImportacaoCadastrosCentral(TvdConnection& conexao, TmrSQLFirebird& sql, QString arquivo, QString nmIntegradora);
    void DefineAvanco(TAvanco avanco) { m_avanco = std::move(avanco); }

    // The work table prepared, then every section in one transaction; after the commit the
    // file is deleted (a failed deletion ignored). Any failure undoes everything, keeps the
    // file and raises.
    void Importa();

private:
    void avancaPasso(const QString& cabecalho = {});
    QString leLinha();
    bool fim() const { return m_linha >= m_linhas.size(); }
    void leSecao(const QString& cabecalho, const QString& tabela);
    void executaSecao(const QString& secao, TvdQuery& query, const QString& tabela);

    TvdConnection& m_conexao;
    TmrSQLFirebird& m_sql;
    QString m_arquivo;
    QString m_integradora;
    TAvanco m_avanco;
    QStringList m_linhas;
    qsizetype m_linha = 0;
    int m_passo = 0;
};

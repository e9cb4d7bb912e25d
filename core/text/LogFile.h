#pragma once
// The suite's plain-text logs: the connection log (LogConexoes.txt beside the
// database), the per-user SQL log under logs/<date>/ and the SQL trace todasSQL.txt.
// Writers never raise: a log that cannot be written is skipped.
#include <QString>
#include <QStringList>

class TvdLogFile {
public:
    explicit TvdLogFile(const QString& pasta);  // empty: the data folder; the log goes to <pasta>logs/
    virtual ~TvdLogFile() = default;
    bool GravaLinha(const QString& linha);
    static QString RetornaData();  // today, "YYYY-MM-DD"

protected:
    virtual QString RetornaNomeArquivo() const { return QStringLiteral("LogSQL.txt"); }
    QString m_pasta;  // ends with "/"
};

class TvdLogFileUser : public TvdLogFile {
public:
    TvdLogFileUser(const QString& pasta, const QString& usuario);

protected:
    QString RetornaNomeArquivo() const override { return m_usuario + QStringLiteral(".txt"); }

private:
    QString m_usuario;
};

// Appends a line (with "dd/mm/yy hh:nn:ss" CRLF before it when comHora); false on any error.
bool GravaLinhaArquivo(const QString& arquivo, const QString& linha, bool comHora);
bool GravaLinhaPrimeiroArquivo(const QStringList& arquivos, const QString& linha, bool comHora);
// Keeps only the last `manter` bytes of a file larger than `limite`.
void TruncaArquivo(const QString& arquivo, qint64 limite, qint64 manter);

// Secrets masked in every log line ("***"), beside the fixed ones.
void RegistraSegredo(const QString& segredo);
QString MascaraSegredos(const QString& texto);

// Connection log.
void DefineArquivoLogConexao(const QString& caminhoBanco);
QString ArquivoLogConexao();
void SetArquivoLogConexao(const QString& caminho);
QString RetornaCabecalhoLogConexao(const QString& caminhoBanco = {});
bool GravaLogConexao(const QString& caminhoBanco, const QString& mensagem, bool servidor = true);

// SQL logs.
void IniciaLogSQL();
bool PastaDesenvolvimento();
void GravaLogSQL(const QString& texto);
void GravaTempoSQL(int linhas);
void GravaTemposSQL();
void GravaLogUsuario(const QString& texto);
void IniciaOperacaoSQL();  // start of one user operation measured by GravaTemposSQL
QString FormataDuracao(qint64 ms);  // 00m01s234ms

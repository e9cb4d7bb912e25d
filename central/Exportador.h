#pragma once
// The older central export, for installations without the synchronisation integration: one
// farm's tables into the record file only, by whole months ("M" twelve back, "3" the current
// month and the two before it) or everything ("T"). The record format, the catalogue's column
// map and the goals rule are the synchronisation exporter's; what differs here is which tables
// are read and how their rows are selected. No window: progress and cancel through a callback.
#include "central/RegistroCentral.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

class TvdConnection;

class TExportador {
public:
    TExportador() = default;

    void SetTipoExportacao(const QString& tipo) { m_tipo = tipo; }
    void SetNumeroRelease(const QString& release) { m_cabecalho.release = release; }
    void SetNomeGranja(const QString& nome) { m_cabecalho.nmEmpresa = nome; }
    void SetFlSPS(const QString& flSPS) { m_cabecalho.flSPS = flSPS; }
    void SetInicioSemana(const QString& flInicioSemana) { m_cabecalho.flInicioSemana = flInicioSemana; }
    void SetNumeroSerie(const QString& serie) { m_primeiro = serie; }
    void SetNomeArquivo(const QString& nome) { m_nomeArquivo = nome; }
    void SetCodigoSistema(int codigo) { m_cdSistema = codigo; }
    void SetCodigoProduto(int codigo) { m_cdProduto = codigo; }

    const QString& TipoExportacao() const { return m_tipo; }
    const QString& NomeArquivo() const { return m_nomeArquivo; }
    const QString& CaminhoArquivo() const { return m_caminho; }
    const QString& Periodo() const { return m_cabecalho.periodo; }

    // "VandorelMirel", "XX" with the marker flag else "00", the serial (8 digits), the farm (3
    // digits), the date and time, ".vdr": a name not yet taken in the folder (an hour later
    // while it is, the date part unchanged).
    static QString GeraNomeArquivo(const QString& serie, bool marcador, const QString& cdEmpresa, const QString& pasta,
                                   const QDateTime& agora = QDateTime::currentDateTime());
    // Creates (or empties) the file the next export writes.
    void AbreArquivo(const QString& caminho);
    // The window start of the mode, invalid for "T"; sets the header's year, month and period.
    QDate CalculaDataInicial(const QDate& hoje = QDate::currentDate());

    // Called after the header and after each table but the last, with the step (from 1) and
    // the number of steps; it may raise EAbortSilencioso, which stops the export.
    using TProgresso = std::function<void(int passo, int passos)>;
    static constexpr int kPassos = 36;
    // Writes the header, the tables in their order and the trailer into the opened file, then
    // closes it. A table that cannot be read gives no lines; the feed use, the integrations and
    // the users stop the export with their error, as do a value that is no number or a failed
    // write (the file then stays without its trailer).
    void Exporta(TvdConnection& conexao, const QString& serie, const TProgresso& progresso, const QDate& inicio,
                 const QString& cdEmpresa);

    // The columns of the table under alias a, a floating one as "(a.x * 1.0) AS x"; "a.*" when
    // they cannot be read.
    static QString MontaListaCampos(TvdConnection& conexao, const QString& tabela);
    // The statement of a table: its columns, the farm condition when asked, and the window on
    // the date column (or dtRegistro) when one is given.
    static QString MontaConsulta(TvdConnection& conexao, const QString& tabela, bool filtroGranja, const QString& colunaData,
                                 const QDate& inicio, int cdEmpresa);
    // The piglets' statement (the multiplier edition's table with its weights as floats and the
    // identification without NUL characters).
    static QString ConsultaLeitoes(TvdConnection& conexao, const QDate& inicio, int cdEmpresa);

private:
    QString m_tipo;
    QString m_primeiro;
    QString m_nomeArquivo;
    QString m_caminho;
    // The header's values; the serial and farm are Exporta's.
    RegistroCentral::TCabecalho m_cabecalho;
    int m_cdSistema = 0;
    int m_cdProduto = 0;
    RegistroCentral::TArquivoRegistros m_arquivo;
};

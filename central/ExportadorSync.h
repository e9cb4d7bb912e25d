#pragma once
// The synchronisation export of one farm at a time: its tables into the record file and the
// XML document, everything ("T"), the last twelve ("M") or three ("3") months, or only what the
// change log shows since the last synchronisation the maker confirmed ("D"). One object per
// export run, reused for each farm. No window: progress and cancel go through a callback.
#include "central/RegistroCentral.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class TvdConnection;

// The working folder of the central export in the data folder, where both files are written
// unless the caller names another; created on demand.
QString PastaTrabalhoExportacao();

// The stem of an export file's name: "VandorelMirel", the marker, the serial (8 digits), the farm
// (3 digits), the date and time (yyyymmddhhnnss), free in the folder for every extension given;
// while taken, an hour later on the same date. Raises EvdErro when all 24 hours are taken or the
// serial or farm is no number.
QString TroncoArquivoExportacao(const QString& marcador, const QString& serie, const QString& cdEmpresa, const QDateTime& agora,
                                const QString& pasta, const QStringList& extensoes);

class TExportadorSync {
public:
    TExportadorSync() = default;

    void SetNumeroSerie(const QString& serie) { m_primeiro = serie; }
    void SetCodigoGranja(const QString& cdEmpresa) { m_cdEmpresa = cdEmpresa; }
    void SetNomeGranja(const QString& nome) { m_nmEmpresa = nome; }
    void SetNumeroRelease(const QString& release) { m_release = release; }
    void SetFlSPS(const QString& flSPS) { m_flSPS = flSPS; }
    void SetInicioSemana(const QString& flInicioSemana) { m_flInicioSemana = flInicioSemana; }
    void SetTipoExportacao(const QString& tipo) { m_tipo = tipo; }
    void SetCodigoSistema(int codigo) { m_cdSistema = codigo; }
    void SetCodigoProduto(int codigo) { m_cdProduto = codigo; }
    // The folder of both files; without it, the working folder.
    void SetPasta(const QString& pasta) { m_pasta = pasta; }

    // The mode letter; a differential export of a farm never confirmed becomes "3".
    const QString& TipoExportacao() const { return m_tipo; }
    QString Pasta() const;
    const QString& NomeArquivoRegistros() const { return m_nomeRegistros; }
    const QString& NomeArquivoXML() const { return m_nomeXML; }
    QString CaminhoArquivoRegistros() const;
    QString CaminhoArquivoXML() const;

    // Both file names from the serial (an integer), the farm, the system code and the time;
    // when the folder already holds a file of that name, the time moves one hour later (the
    // date part unchanged). Raises EvdErro naming the folder when all 24 hours are taken.
    // Returns the record file's name.
    QString GeraNomesArquivos(const QDateTime& agora = QDateTime::currentDateTime());

    // The window start of the mode (invalid for none), with the header's year and month, the
    // period text and whether the export is differential.
    QDate CalculaDataInicial(const QDate& hoje = QDate::currentDate());
    bool Diferencial() const { return m_diferencial; }
    const QString& Periodo() const { return m_periodo; }

    // The header record of the farm being exported.
    QString LinhaCabecalho() const;

    // Called once before each table step with the step (from 1) and the number of steps; it
    // may raise EAbortSilencioso, which stops the export like an error, without a message.
    using TProgresso = std::function<void(int passo, int passos)>;
    // Exports the farm into its two files. False, with no file created, when the differential
    // mode finds nothing to send. Errors while creating the files or reading the look-ups keep
    // their own message; any later one ends with "Falha na exportacao, favor tentar novamente!",
    // the record file without its trailer and the document closed.
    bool Exporta(TvdConnection& conexao, const QString& serie, const TProgresso& progresso, const QDate& inicio,
                 const QString& cdEmpresa);

private:
    QString linhaCabecalho(const QString& serie, const QString& cdEmpresa) const;

    QString m_primeiro;
    QString m_nmEmpresa;
    QString m_release;
    QString m_tipo;
    QString m_flSPS;
    int m_anoCabecalho = 0;
    int m_mesCabecalho = 0;
    QString m_periodo;
    bool m_diferencial = false;
    int m_ultimoLog = -1;
    int m_cdSistema = 0;
    QString m_flInicioSemana;
    int m_cdProduto = 0;
    QString m_nomeXML;
    QString m_nomeRegistros;
    QString m_pasta;
    QString m_cdEmpresa;
    QDate m_hoje;
};

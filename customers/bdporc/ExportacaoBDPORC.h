#pragma once
// The benchmark file (.VSI) of one farm: every sow's and boar's life, cycle by cycle, in the
// benchmark's own breed and cause codes. The work table BDPORC is filled on the server by one
// INSERT ... SELECT per kind of line, the cycles of sows that aborted are corrected, and one
// query returns the lines in file order. No window here.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TvdConnection;

inline const QString kMsgSemSerieBDPORC = QStringLiteral("No se informó al número de serie de esta base de datos");
inline const QString kMsgSelecioneGranjaBDPORC = QStringLiteral("Selecione uma granja para realizar a exportação.");
inline const QString kMsgMapeamentoRacasBDPORC = QStringLiteral("Usted necesita hacer el mapeo de las razas");
inline const QString kMsgMapeamentoCausasBDPORC = QStringLiteral("Usted necesita hacer el mapeo de las causas");
inline const QString kMsgPastaBDPORC =
    QStringLiteral("No se permite guardar los datos en la carpeta seleccionada. Seleccione otra carpeta!");

// One step of the fill: the progress position, the step's name (translated by the window)
// and its statements.
struct TPassoBDPORC {
    int posicao = 0;
    QString nome;
    QStringList comandos;
};

class TExportacaoBDPORC {
public:
    // The work table lives on the program's work-table session; `conexao` must be its connection.
    TExportacaoBDPORC(TvdConnection& conexao, int cdEmpresa);

    // The work table emptied of this connection's rows.
    void CriaTabelaBDPORC();
    // The steps in their order of execution (after CriaTabelaBDPORC), the cycle fix not included.
    std::vector<TPassoBDPORC> Passos() const;
    // Re-creates the table, runs the steps (telling each one before it runs), then the cycle fix.
    void PreencheTabelaBDPORC(const std::function<void(const TPassoBDPORC&)>& antesDoPasso = {});
    void AjustaCiclosAborto();
    QStringList ComandosAjusteCiclos() const;

    // The farm "##00" followed by the last six characters of the installation serial; raises
    // EvdErro with kMsgSemSerieBDPORC when the serial is blank.
    QString RetornaCodigoGranja();
    // pasta + "COL-" + farm code + "-" + DDMMYYYYHHMMSSzzz + ".VSI"
    QString RetornaNomeArquivo(const QString& pasta, const QDateTime& agora = QDateTime::currentDateTime());
    // The file's lines (seven ';'-separated columns each), in file order.
    QStringList AbreArquivoBDPORC(const QString& codGranja);
    // Writes the lines in Windows-1252, CR LF after each; the file appears whole or not at all.
    void GravaArquivoVSI(const QString& caminho);

    // The checks of the export: a breed of the farm's sows or boars without a code; a cause of
    // the farm's occurrences without an exit code, or of its piglet exits in maternity without a
    // piglet-loss code.
    bool ExisteRacaSemMapeamento();
    bool ExisteCausaSemMapeamento();

    QString Tabela() const;

private:
    bool existe(const QString& sql);
    TvdConnection& m_conexao;
    int m_empresa;
    QString m_codGranja;
};

// ---- the mappings ------------------------------------------------------------------------------
// Kinds: 0 breeds, 1 piglet-loss causes, 2 exit causes of sows and boars.
enum TTipoMapeamentoBDPORC { mbRaca = 0, mbCausaLeitao = 1, mbCausaReprodutor = 2 };
// The export window's list item and the mapping window's title of each kind.
QString ItemMapeamentoBDPORC(int tipo);
QString TituloMapeamentoBDPORC(int tipo);

struct TLinhaMapeamentoBDPORC {
    QString codigoMirel;
    QString descricao;
    QString cdBdPorc;  // trimmed; empty when not mapped
};
struct TCodigoBDPORC {
    QString codigo;
    QString descricao;
    QString Entrada() const { return codigo + QStringLiteral(" - ") + descricao; }
};

// The registrations of the kind with their current codes, by code.
std::vector<TLinhaMapeamentoBDPORC> LinhasMapeamentoBDPORC(TvdConnection& conexao, int tipo);
// The benchmark's code list of the kind, in its order.
std::vector<TCodigoBDPORC> CodigosBDPORC(TvdConnection& conexao, int tipo);
// The code to store for a text of the code column: the part before " - " of a list entry,
// trimmed, looked up without regard to case; empty (NULL) when blank or not in the list.
QString CodigoMapeamentoBDPORC(const std::vector<TCodigoBDPORC>& lista, const QString& texto);
// Writes one registration's code (empty: NULL).
void GravaMapeamentoBDPORC(TvdConnection& conexao, int tipo, const QString& codigoMirel, const QString& cdBdPorc);

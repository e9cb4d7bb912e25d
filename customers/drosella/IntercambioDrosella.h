#pragma once
// The stock-movement exchange of the customer Drosella with its company system (Protheus):
// fixed-width text files, each field at its character position. The export sends the material
// and vaccine launches and the herd's animal movements of a period and marks them exported; the
// import records the material and vaccine launches the company system sends. Every code crosses
// through the partner code (CodigoIntegradora) of the farm, product, movement type and the two
// settings. No window here: the mapping window is asked for through a callback and messages go
// through core/text/Mensagem.h.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TvdConnection;

inline const QString kMsgSemDadosDrosella = QStringLiteral("Não há dados a serem exportados, para o período solicitados.");
inline const QString kMsgExportacaoOkDrosella = QStringLiteral("Exportação Finalizada com sucesso!");
inline const QString kMsgErroExportacaoDrosella = QStringLiteral("Erro ao exportar. Exportação não finalizada.\r\n");
inline const QString kMsgArquivoInexistenteDrosella = QStringLiteral("Arquivo não selecionado ou inexistente.");
inline const QString kMsgForaPadraoDrosella = QStringLiteral("Arquivo fora do padrão.\r\n A importação será finalizada.");
inline const QString kMsgFalhaImportacaoDrosella = QStringLiteral("Falha na importação.\r\n");
inline const QString kMsgImportacaoOkDrosella = QStringLiteral("Importação Finalizada com sucesso!");

// ---- the mappings --------------------------------------------------------------------------
// Kinds of the mapping window, in the order of the exchange window's list.
enum TTipoMapeamentoDrosella { mdFilial = 0, mdArmazem = 1, mdTipoMovimento = 2, mdMaterial = 3, mdVacina = 4, mdAnimais = 5 };
constexpr int kTiposMapeamentoDrosella = 6;
QString ItemMapeamentoDrosella(int tipo);
QString TituloMapeamentoDrosella(int tipo);
// The grid's rows of the kind: code, name, partner code; only the rows without a partner code
// when asked (the movement types are always listed whole).
QString SQLMapeamentoDrosella(int tipo, bool somenteSemMapeamento);
struct TLinhaMapeamentoDrosella {
    QString codigo;
    QString nome;
    QString codigoIntegradora;
};
std::vector<TLinhaMapeamentoDrosella> LinhasMapeamentoDrosella(TvdConnection& conexao, int tipo, bool somenteSemMapeamento);
// Writes one row's partner code (blank: NULL).
void GravaMapeamentoDrosella(TvdConnection& conexao, int tipo, const QString& codigo, const QString& codigoIntegradora);
// The settings (1 animals, 2 warehouse) and the eleven movement types, added when missing so the
// user can map them; rows already there are left as they are.
void GaranteLinhasDrosella(TvdConnection& conexao);

// The checks, by letter: F farms, Z warehouse, A animals, T movement types, M and V the staged
// materials and vaccines without a partner code. True when nothing is unmapped.
bool VerificaMapeamentoDrosella(TvdConnection& conexao, QChar letra);
// The mapping window's kind for a check letter.
int TipoMapeamentoDaVerificacao(QChar letra);
// The message of an unmapped kind in the export or in the import.
QString MensagemSemMapeamentoDrosella(QChar letra, bool importacao);

// ---- the file's lines ----------------------------------------------------------------------
// One field of a line: its name, first position (from 1) and width.
struct TCampoDrosella {
    const char* nome;
    int inicio;
    int largura;
};
const std::vector<TCampoDrosella>& CamposCabecalhoDrosella();
const std::vector<TCampoDrosella>& CamposItemDrosella();
const std::vector<TCampoDrosella>& CamposTrailerDrosella();
constexpr int kLarguraLinhaDrosella = 75;

// The value trimmed, padded with blanks to the width and cut to it, so no field shifts the next.
QString CampoDrosella(const QString& valor, int largura);

struct TItemDrosella {
    QString filial;
    QString armazem;
    QString tipoMovimento;
    QString produto;
    QString unidade;
    double quantidade = 0;  // written absolute, in thousandths
    QString lote;
    QDate data;
};
QString LinhaCabecalhoDrosella(const QDateTime& momento, int itens);
QString LinhaItemDrosella(const TItemDrosella& item);
QString LinhaTrailerDrosella(const QDateTime& momento, const QString& usuario);
// A vaccine's consumption unit as the file writes it.
QString UnidadeVacinaDrosella(const QString& unidadeConsumo);

// ---- the export ----------------------------------------------------------------------------
// folder with one trailing separator + "ExportarProtheus" + DDMMYY + ".txt"
QString NomeArquivoExportacaoDrosella(const QString& pasta, const QDate& hoje);

struct TParametrosExportacaoDrosella {
    QDate inicio;
    QDate fim;
    bool apenasNaoExportados = true;
    QString pasta;
    QString cdUsuario;   // the trailer's user: its name from the user table, else the code
    QDateTime momento;   // the clock when not set
};
// Where a run is: position, maximum and the step's title.
using TProgressoDrosella = std::function<void(int posicao, int maximo, const QString& titulo)>;
// Opens the mapping window on a kind, listing only unmapped rows.
using TAbreMapeamentoDrosella = std::function<void(int tipo)>;

enum class TFimDrosella { Concluido, SemDados, SemMapeamento, ForaDoPadrao, Erro, SemArquivo };
struct TResultadoDrosella {
    TFimDrosella fim = TFimDrosella::Erro;
    QString arquivo;  // the file written (export)
    int itens = 0;    // items exported, launches imported
};

// The whole export, its messages shown. Staging, checks, file and marks run in one transaction:
// nothing is marked unless the file was written, and no file stays when the marks fail.
TResultadoDrosella ExportaDrosella(TvdConnection& conexao, const TParametrosExportacaoDrosella& p,
                                   const TAbreMapeamentoDrosella& abreMapeamento = {}, const TProgressoDrosella& progresso = {});

// ---- the import ----------------------------------------------------------------------------
// Whether the file's lines are a file of the company system for this program.
bool ArquivoNoPadraoDrosella(const QStringList& linhas);
// The file's lines (Windows-1252), without the empty lines at the end.
QStringList LeArquivoDrosella(const QString& caminho);
// The file of the folder named by the list: the name must be a plain file name of that folder
// (no other folder in it); empty otherwise.
QString ArquivoNaPastaDrosella(const QString& pasta, const QString& nome);

// The whole import, its messages shown. Every "I" line is checked first (farm, movement type,
// product, quantity, date, not imported before); a line refused stops the import naming it, and
// nothing is written. The staging rows and the launches are written in one transaction.
TResultadoDrosella ImportaDrosella(TvdConnection& conexao, const QString& caminho, const TAbreMapeamentoDrosella& abreMapeamento = {},
                                   const TProgressoDrosella& progresso = {});

#pragma once
// The report personalisation frame: the logo printed in report headers, the title and subtitle
// fonts and the header/summary colour, with a sample report. It edits the running program's
// report style at once (EstiloRelatorio()); the table evdPersonalizaRel receives it only when
// the host calls GravaPersonalizacao. The logo is a file of the data folder and changes at once.
#include <QColor>
#include <QFont>
#include <QFrame>
#include <functional>

class QLabel;
class TGroupBox;
class TvdBitBtn;
class TvdConnection;
class TvdPanel;
class TfvdRelSimples;
class TModeloRelatorio;
struct TEstiloRelatorio;

// "imgs/imgLogoRelatorio.bmp" of the data folder: where the report header looks first.
QString ArquivoLogoPersonalizado();
// The sample report's template in the reports folder.
inline const QString kModeloDemonstracao = QStringLiteral("vdDemostracaoRel.rtm");
// Gives the sample template the style: its title and subtitle fonts and the colour of its
// header and summary backgrounds (shapes named "shCabecalho" and "shSumario").
void AplicaEstiloDemonstracao(TModeloRelatorio& m, const TEstiloRelatorio& e);

class TfrmPersonalizaRel : public QFrame {
    Q_OBJECT
public:
    explicit TfrmPersonalizaRel(QWidget* parent = nullptr);

    TGroupBox* gbPersonaliza = nullptr;
    QLabel* imgLogoRelatorio = nullptr;
    TvdBitBtn *spEditarImagem = nullptr, *spLimparImagem = nullptr;
    TvdPanel* pnTituloPrincipal = nullptr;
    TvdPanel* pnSubtitulo = nullptr;
    TvdPanel* pnCor = nullptr;
    TvdBitBtn *spFonte = nullptr, *spFonte2 = nullptr, *spCor = nullptr, *spVisualizarPreview = nullptr;

    // The dialogs; tests answer them instead. An empty file name, or false, is a cancel.
    // The picture's chooser opens in `pasta` (PastaImagemLogo).
    std::function<QString(const QString& pasta)> EscolheImagem;
    // Where the logo's chooser starts: the folder of the last picture chosen (Sistema.ini
    // [Logotipo] UltimaPasta) while it exists, else the user's pictures folder, else home.
    static QString PastaImagemLogo();
    std::function<bool(QFont& fonte, QColor& cor)> EscolheFonte;
    std::function<bool(QColor& cor)> EscolheCor;

    // The panels and the logo from the program's style and the logo file.
    void CarregaPersonalizacao();
    // Every row of evdPersonalizaRel receives the program's current style.
    void GravaPersonalizacao(TvdConnection& conexao);
    // The sample report over the users, in the current style, shown by `relatorio`.
    void VisualizaDemonstracao(TvdConnection& conexao, TfvdRelSimples& relatorio);

    void spEditarImagemClick();
    void spLimparImagemClick();
    void spFonteClick();
    void spFonte2Click();
    void spCorClick();

private:
    void mostraFonte(TvdPanel* painel, const QFont& fonte, const QColor& cor);
    void mostraCor(const QColor& cor);
    void carregaLogo();
};

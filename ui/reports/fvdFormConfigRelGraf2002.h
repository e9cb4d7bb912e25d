#pragma once
// The print settings dialogs: reports and worksheets (TfvdFormConfigRelGraf2002, modes 'R'
// and 'F'), graphs (TfvdFormConfigRelGraf2009, mode 'G') and the colour picker
// (TfvdDialogCores2002). Confirming saves the farm's evdConfigRelGraf row in one transaction.
#include "reportengine/base/ConfigRelGraf.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QToolButton;
class TvdConnection;

class TfvdFormConfigRelGraf2002 : public QDialog {
    Q_OBJECT
public:
    TfvdFormConfigRelGraf2002(QChar modo, TvdConnection& conexao, QWidget* dono = nullptr);

    TEsquemaCor EsquemaCor() const;
    void SetEsquemaCor(TEsquemaCor e);
    bool ImprimeRascunho() const;
    void SetImprimeRascunho(bool v);
    QList<QColor> CoresSeries() const { return m_cores; }
    void SetCoresSeries(const QList<QColor>& cores);
    // Worksheets: large fonts and extra blank lines.
    bool UsarFontesGrandes() const;
    void SetUsarFontesGrandes(bool v);
    int QtdeLinhasEmBranco() const;
    void SetQtdeLinhasEmBranco(int n);
    // The confirm button: saves, then closes with OK; an error is shown and the dialog stays.
    bool Confirma();

    QRadioButton *rbPretoBranco = nullptr, *rbPBnaImpressao = nullptr, *rbColorido = nullptr;
    QCheckBox* cbImprimirRascunho = nullptr;
    QCheckBox *ckUsarFontesGrandes = nullptr, *ckImprimirLinhasAdicionais = nullptr;
    QLineEdit* edQtdeLinhasEmBranco = nullptr;
    QWidget* gbFormularios = nullptr;
    QLabel* lbTitulo = nullptr;

private:
    TvdConnection& m_conexao;
    QChar m_modo;
    QList<QColor> m_cores;
};

class TfvdFormConfigRelGraf2009 : public QDialog {
    Q_OBJECT
public:
    explicit TfvdFormConfigRelGraf2009(TvdConnection& conexao, QWidget* dono = nullptr);

    TEsquemaCor EsquemaCor() const { return m_esquema; }
    bool ImprimeRascunho() const;
    void SetImprimeRascunho(bool v);
    int CdPaletaCor() const;
    void SetCdPaletaCor(int indice);
    QList<QColor> CoresSeries() const;  // the palette's, or the farm's own for "Personalizado"
    void SetCoresSeries(const QList<QColor>& cores);
    void SetCorSerie(int n, const QColor& cor);  // 1..6
    bool Confirma();

    QComboBox* cbPaletaDeCores = nullptr;
    QCheckBox* cbImprimirRascunho = nullptr;
    QWidget* pnCorPersonalizada = nullptr;
    QList<QFrame*> pnSeries;

private:
    void paletaMudou();
    TvdConnection& m_conexao;
    TEsquemaCor m_esquema = TEsquemaCor::ecColorido;
    QList<QColor> m_proprias;
};

class TfvdDialogCores2002 : public QDialog {
    Q_OBJECT
public:
    explicit TfvdDialogCores2002(QWidget* dono = nullptr);
    static QList<QColor> CoresBasicas();  // 48, row by row
    QColor CorSelecionada() const { return m_cor; }
    void SetCorInicial(const QColor& c);
    void SelecionaBasica(int indice);

    QSlider *trVermelho = nullptr, *trVerde = nullptr, *trAzul = nullptr;
    QFrame* pnCorSelecionada = nullptr;

private:
    void mostra();
    QColor m_cor = Qt::black;
};

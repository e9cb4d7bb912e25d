#pragma once
// The support console: SQL typed or loaded into an editor runs on the open database in one
// transaction (ExecutaSQL.h), a query's rows show in the grid and go to a spreadsheet, and every
// statement run is kept in evdHistoricoSQL. It runs any statement, so only the administrator
// may open it: for anyone else it refuses to show, whatever the access rights say.
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class TvdConnection;
class TvdDBGrid;
class TvdQuery;

// True when the logged user may use the console (the administrator).
bool PodeUsarConsoleSQL();

class TfvdFormExecutaSQL : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfvdFormExecutaSQL(QWidget* parent = nullptr);
    ~TfvdFormExecutaSQL() override;

    QPlainTextEdit* vdMemo1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QLabel* pnTitulo = nullptr;
    TvdDBGrid* vdDBGrid1 = nullptr;
    TvdStaticText* stTempo = nullptr;
    TvdStaticText* stRegistros = nullptr;
    TvdBitBtn* btLimpar = nullptr;
    TvdStaticText* stLimpar = nullptr;
    TvdBitBtn* btAbrir = nullptr;
    TvdStaticText* stAbrir = nullptr;
    QMenu* PopupMenu1 = nullptr;

    // The connection it runs on; the program's own unless set.
    TvdConnection* Conexao = nullptr;
    // The file "Abrir arquivo" loads; a dialog asks unless a test answers.
    std::function<QString()> EscolheArquivo;

    void btConfirmarClick() override;
    void btCancelarClick() override;
    void btLimparClick();
    void btAbrirClick();
    // The grid's rows to "consulta.xlsx" in the data folder; the file written, empty when none.
    QString Exportar1Click();
    // The last run's rows, null when the last statement was executed.
    TvdQuery* Resultado() const { return m_resultado.get(); }

    int exec() override;
    void setVisible(bool visivel) override;

protected:
    void FormCreate() override;
    void FormShow() override;
    void AplicaCores() override {}
    void AjustaGrids() override {}
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TvdConnection* conexao() const;
    bool recusa();
    void posiciona();
    std::shared_ptr<TvdQuery> m_resultado;
    std::unique_ptr<TvdQuery> m_vazia;
    bool m_recusado = false;
};

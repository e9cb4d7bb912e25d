#pragma once
// An editable grid whose columns are described by text lines "title;control;field;kind":
// the entry control of the form that edits the column's cells (placed over the cell while
// editing), the dataset field the column is loaded from and saved to, and "VDCOSCHECKBOX"
// for a check-box column. Rows are loaded from a dataset; a row the user typed in is written
// back when the user leaves it. No limit on the number of rows or columns.
#include "ui/controls/vdComum.h"

#include <QPointer>
#include <QStringList>
#include <QTableWidget>
#include <functional>
#include <set>

class IvdDataSetGrade;

enum TvdColumnAlignment { tvdcaLeft, tvdcaRight };

class TvdStringGrid : public QTableWidget {
    Q_OBJECT
    MIREL_VDAUTOR
public:
    explicit TvdStringGrid(QWidget* parent = nullptr);

    bool vdGotoNextCtrl = false;
    const QStringList& vdColumns() const { return m_colunas; }
    void SetvdColumns(const QStringList& linhas) { m_colunas = linhas; }
    IvdDataSetGrade* vdDataSet() const { return m_dataSet; }
    void SetvdDataSet(IvdDataSetGrade* d) { m_dataSet = d; }

    std::function<void(bool& confirma)> vdBeforeChangeColumnValue;
    std::function<void(int col, int row, bool& aceita)> vdOnEditColumn;
    std::function<void(int col, int row, TvdColumnAlignment& alinhamento)> vdOnAlignColumn;
    std::function<void(int col, int row, QColor& cor)> vdOnColorFont;
    std::function<void()> vdAfterChangeColumnValue;
    std::function<void()> vdAfterDblClick;

    // After the form built its controls: titles, entry controls found by name in the window,
    // then the rows from the dataset.
    void Carrega();
    void CarregaDados();

    QString Celula(int col, int row) const;
    void SetCelula(int col, int row, const QString& texto);
    // The text shown and saved: a money column's text with that edit's decimals.
    QString TextoFormatado(int col, int row) const;
    QWidget* ControleDaColuna(int col) const;
    QString CampoDaColuna(int col) const;
    bool ColunaCheckBox(int col) const;
    bool LinhaDigitada(int row) const { return m_digitadas.count(row) > 0; }
    bool LinhaCarregada(int row) const { return m_carregadas.count(row) > 0; }

    // Moves to the next editable cell after (col, row).
    void ProximaCelula(int col, int row);
    // Takes a visible entry control's value into its cell and hides it.
    void FechaEditor();
    // Writes the row to the dataset when the user typed in it.
    void GravaLinha(int row);
    void MostraEditor(int col, int row, const QString& texto);
    // The in-place editor of a plain cell (its text is taken before the row is saved).
    void RegistraEditorTexto(QWidget* editor) { m_editorTexto = editor; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void CelulaMudou(int row, int col, int rowAnterior, int colAnterior);
    QString LinhaColuna(int col, int campo) const;
    bool PodeEditar(int col, int row) const;

    QStringList m_colunas;
    IvdDataSetGrade* m_dataSet = nullptr;
    std::vector<QPointer<QWidget>> m_controles;
    std::set<int> m_carregadas;
    std::set<int> m_digitadas;
    std::map<int, int> m_registroDaLinha;  // grid row -> dataset record
    int m_colunaEditor = -1, m_linhaEditor = -1;
    bool m_movendo = false;
    QPointer<QWidget> m_editorTexto;
};

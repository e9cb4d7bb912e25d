#pragma once
// A chart shown on its own in a window, with its title lines, to print or close (the lot
// mortality chart).
#include <QDialog>
#include <QStringList>

class TGrafico;
class QLabel;

class TJanelaGrafico : public QDialog {
    Q_OBJECT
public:
    explicit TJanelaGrafico(QWidget* parent = nullptr);
    TGrafico* Grafico() const { return m_grafico; }
    // Shown above the chart and printed with it.
    void SetTitulo(const QStringList& linhas);
    QStringList Titulo() const { return m_titulo; }
    // Asks for a printer and prints the chart on one page.
    void Imprime();

private:
    TGrafico* m_grafico = nullptr;
    QLabel* m_rotulo = nullptr;
    QStringList m_titulo;
};

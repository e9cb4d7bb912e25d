#pragma once
// The pick list of the lookup edit: a dialog with a dark title strip and a grid over the
// lookup's rows; Confirmar (or Enter, a double click, Alt+O) takes the current row.
#include <QDialog>

class TvdDBGrid;
class TvdBitBtn;
class TvdQuery;
class QLabel;
struct TConfigPesquisa;

// A look-up field written with its statement's alias ("G.cdGrupo") is the row's own field
// ("cdGrupo"); any other name stays as it is.
QString CampoSemApelido(const QString& campo);

class TfvdFormSearch2002 : public QDialog {
    Q_OBJECT
public:
    TfvdFormSearch2002(TvdQuery& linhas, const TConfigPesquisa& config, const QString& titulo, QWidget* parent = nullptr);
    TvdDBGrid* dbgridSearch = nullptr;
    TvdBitBtn* btConfirmar = nullptr;
    TvdBitBtn* btCancelar = nullptr;
    QLabel* stOperacaoTela = nullptr;
    int LinhaEscolhida() const;
    void btConfirmarClick();

protected:
    // F1 without shift keys: the help topic of the pick list.
    void keyReleaseEvent(QKeyEvent* e) override;
};

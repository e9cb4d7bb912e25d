#pragma once
// The product / group / supplier-or-buyer filter of the mill's list filters and list reports,
// with the box for active products only. The host gives the list id first
// (SetvdItemIDRelatorio: whether the entity row shows) and then the kind
// (SetvdFlagTabela: "A" employees, "I" ingredients, "N" nuclei, "R" rations).
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QGroupBox;
class TvdCheckBox;
class TvdConnection;
class TvdSearch;
class TvdStaticText;

class TfrmFiltrosRel : public QWidget {
    Q_OBJECT
public:
    explicit TfrmFiltrosRel(QWidget* parent = nullptr);

    QGroupBox* gbFiltro = nullptr;
    TvdStaticText* lbProduto = nullptr;
    TvdSearch* seProduto = nullptr;
    TvdStaticText* lbGrupo = nullptr;
    TvdSearch* seGrupo = nullptr;
    TvdStaticText* lbEntidade = nullptr;
    TvdSearch* seEntidade = nullptr;
    QWidget* pnAtiva = nullptr;
    TvdCheckBox* cbAtivo = nullptr;

    static constexpr int AlturaInicial = 140, AlturaLinha = 18;

    int vdItemIDRelatorio() const { return m_id; }
    QChar vdFlagTabela() const { return m_flag; }
    void SetvdItemIDRelatorio(int id);
    void SetvdFlagTabela(QChar flag);
    void SetConexao(TvdConnection* conexao);

    // Presets the box and looks up the codes given; a code not found leaves its lookup empty.
    void AplicaCodigos(const QString& produto, const QString& entidade, const QString& ativo);
    // Clears product and entity and the active box; the group stays.
    void LimpaFiltros();
    // The chosen codes (the product through `campoProduto`), `padrao` for what is not chosen;
    // lists without an entity row give the column's own name "cdEntidade". Active "S" or "N".
    void RetornaFiltros(QString& produto, QString& entidade, QString& grupo, QString& ativo, const QString& campoProduto,
                        const QString& naoLido, const QString& padrao) const;
    // Lines "seProduto=", "seEntidade=", "seGrupo=", "cbAtivo=" with their values.
    void CarregaFiltros(const QStringList& linhas);
    // Lays the visible rows out one under the other (after a host hid one).
    void Reposiciona();
    // The lookups answer a missing code with their message only after AplicaCodigos.
    bool ErroPesquisa() const { return m_erroPesquisa; }
    // Runs after every change of the frame's size (the host follows the frame's height).
    std::function<void()> OnResize;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void AjustaEntidade();
    void AjustaTabela();
    int m_id = 0;
    QChar m_flag = QLatin1Char(' ');
    int m_alturaRemovida = 0;
    bool m_erroPesquisa = false;
    TvdConnection* m_conexao = nullptr;
};

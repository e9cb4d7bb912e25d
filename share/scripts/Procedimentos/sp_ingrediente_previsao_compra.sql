/* For how many days each ingredient's stock lasts at its consumption over the last days. An
   ingredient is consumed by the productions that deduct it: the ration productions ("R") and the
   nucleus productions ("N"). CDINGREDIENTEFILTRO 0 or NULL: every ingredient; MODOINGREDIENTE 'G':
   the filter is a group. COMNECESSIDADE 'N': only the ingredients whose stock does not cover the
   consumption of as many days again. AGRUPAMENTO 'G': by group first; ORDEM 'Q': the largest
   consumption first, else by name. */
CREATE OR ALTER PROCEDURE SP_INGREDIENTE_PREVISAO_COMPRA (CDEMPRESA INTEGER, CDUSUARIO INTEGER, DATABASE_ DATE,
  DIAS INTEGER, CDINGREDIENTEFILTRO INTEGER, MODOINGREDIENTE VARCHAR(1), SEMNECESSIDADE VARCHAR(1), AGRUPAMENTO VARCHAR(1),
  ORDEM VARCHAR(1))
RETURNS (CDINGREDIENTE INTEGER, NMINGREDIENTE VARCHAR(100), CDGRUPOINGREDIENTE INTEGER,
  NMGRUPOINGREDIENTE VARCHAR(100), QTDEESTOQUE DOUBLE PRECISION, QTDECONSUMO DOUBLE PRECISION,
  QTDECONSUMODIA DOUBLE PRECISION, NUDIASESTOQUE DOUBLE PRECISION)
AS
BEGIN
  DIAS = IIF(COALESCE(DIAS, 0) <= 0, 30, DIAS);
  DATABASE_ = COALESCE(DATABASE_, CURRENT_DATE);
  FOR SELECT cdIngrediente, nmIngrediente, cdGrupoIngrediente, nmGrupoIngrediente, qtEstoque, qtConsumo FROM (
        SELECT I.cdIngrediente, I.nmIngrediente, I.cdGrupoIngrediente, G.nmGrupoIngrediente,
          (SELECT COALESCE(SUM(L.qtIngrediente), 0) FROM efabLancamentoIngrediente L
           WHERE L.cdIngrediente = I.cdIngrediente AND L.cdEmpresa = :CDEMPRESA AND L.dtLancamento <= :DATABASE_) AS qtEstoque,
          (SELECT COALESCE(-SUM(L.qtIngrediente), 0) FROM efabLancamentoIngrediente L
           WHERE L.cdIngrediente = I.cdIngrediente AND L.cdEmpresa = :CDEMPRESA AND L.qtIngrediente < 0
             AND L.flTipoLancamento IN ('R', 'N') AND L.dtLancamento > :DATABASE_ - :DIAS AND L.dtLancamento <= :DATABASE_) AS qtConsumo
        FROM efabIngrediente I
        LEFT JOIN efabGrupoIngrediente G ON G.cdGrupoIngrediente = I.cdGrupoIngrediente
        WHERE COALESCE(:CDINGREDIENTEFILTRO, 0) = 0
           OR :MODOINGREDIENTE = 'G' AND I.cdGrupoIngrediente = :CDINGREDIENTEFILTRO
           OR COALESCE(:MODOINGREDIENTE, 'I') <> 'G' AND I.cdIngrediente = :CDINGREDIENTEFILTRO) AS P
      WHERE COALESCE(:SEMNECESSIDADE, 'S') = 'S' OR qtConsumo > qtEstoque
      ORDER BY IIF(:AGRUPAMENTO = 'G', nmGrupoIngrediente, NULL), IIF(:ORDEM = 'Q', qtConsumo, NULL) DESC, nmIngrediente
      INTO :CDINGREDIENTE, :NMINGREDIENTE, :CDGRUPOINGREDIENTE, :NMGRUPOINGREDIENTE, :QTDEESTOQUE, :QTDECONSUMO DO
  BEGIN
    QTDECONSUMODIA = QTDECONSUMO / DIAS;
    NUDIASESTOQUE = IIF(QTDECONSUMODIA = 0, NULL, QTDEESTOQUE / QTDECONSUMODIA);
    SUSPEND;
  END
END^

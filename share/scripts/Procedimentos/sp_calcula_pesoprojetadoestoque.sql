/* Projected live weight of a phase's stock on a date: the sum over the lots holding animals in the phase of each
   lot's projected weight (SP_CALCULA_PESOPROJETADOLOTE, as the lot card counts a lot's stock). Hospital lots
   (code 0 or below) only when asked. */
CREATE OR ALTER PROCEDURE SP_CALCULA_PESOPROJETADOESTOQUE (CDEMPRESA INTEGER, CDFASE INTEGER, DATA DATE,
  HOSPITAL VARCHAR(1))
RETURNS (PESOTOTAL DOUBLE PRECISION)
AS
DECLARE VARIABLE LOTE INTEGER;
DECLARE VARIABLE PESO DOUBLE PRECISION;
BEGIN
  PESOTOTAL = 0;
  FOR SELECT M.cdLote
      FROM emrMovAnimais M
      INNER JOIN emrLote L ON L.cdLote = M.cdLote
      WHERE M.cdEmpresa = :CDEMPRESA AND M.cdFase = :CDFASE AND M.dtMovimentacao <= :DATA
        AND (M.cdLote > 0 OR :HOSPITAL = 'S')
      GROUP BY M.cdLote HAVING SUM(M.qtAnimais) > 0
      INTO :LOTE DO
  BEGIN
    SELECT PESOTOTAL FROM SP_CALCULA_PESOPROJETADOLOTE(:CDEMPRESA, :LOTE, :CDFASE, :DATA) INTO :PESO;
    PESOTOTAL = PESOTOTAL + COALESCE(PESO, 0);
  END
  SUSPEND;
END
